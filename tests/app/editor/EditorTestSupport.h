#pragma once
// Shared pieces of the editor panel and poll tests: clean audio, players,
// application and screen before every test, the drawn pictures, and a key
// window showing a view.
#include "99_im/voice/OVAudioPlayer.h"
#include "99_im/voice/OVAudioRecorder.h"
#include "core/BuildPaths.h"
#include "device/audio/AudioSession.h"
#include "storage/GeneratedResources.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIScreen.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

inline const bool kEditorResetRegistered = [] {
    testenv::addResetHook([] {
        OVAudioPlayer::resetForTesting();
        OVAudioRecorder::resetForTesting();
        AudioSession::shared().resetForTesting();
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        GeneratedResources::setPath(buildpaths::generatedResourcesDir());
    });
    return true;
}();

// A key window as large as the screen whose root controller's view holds `view`.
inline Ref<UIWindow> showViewInWindow(const Ref<UIView>& view) {
    auto root = New<UIViewController>();
    auto window = New<UIWindow>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    root->view()->addSubview(view);
    return window;
}
