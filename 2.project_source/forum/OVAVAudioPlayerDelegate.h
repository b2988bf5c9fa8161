#pragma once
// What the shared post-clip player tells the voice row that started a clip.
class OVAVAudioPlayerDelegate {
public:
    virtual ~OVAVAudioPlayerDelegate() = default;
    virtual void UUAVAudioPlayerBeiginLoadVoice() {}
    virtual void UUAVAudioPlayerBeiginPlay() {}
    virtual void UUAVAudioPlayerDidFinishPlay() {}
};
