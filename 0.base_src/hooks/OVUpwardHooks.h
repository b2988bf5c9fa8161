#pragma once
// The community's sign-in lives below the medal cache and the chat store, so
// it calls them through hooks (OVPostApiData's refresher and opener). They
// are installed here, by the start-up before anything signs in, and by tests
// that sign in without starting the app; never by a static initialiser, so
// that what runs after a sign-in shows in one place.
class OVUpwardHooks {
public:
    // Installs every hook (again: the same ones).
    static void install();
};
