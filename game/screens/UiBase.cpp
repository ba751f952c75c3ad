/*
 * Plays the screen sounds through whatever sound bank the world holds, and stays silent when there
 * is none.
 */
#include "game/screens/UiBase.h"

#include "game/screens/IUiSoundBank.h"

#include "engine/scene/World.h"

namespace Zelvor2::Ui {

// Searched for on each call and not stored, so a bank that leaves with its scene is not kept as a
// stale pointer.
IUiSoundBank* UiBase::SoundBank() const { return GetWorld().FindObjectOfType<IUiSoundBank>(true); }

void UiBase::SoundInOpen()
{
    if (IUiSoundBank* bank = SoundBank()) bank->PlayUiSound(UiSound::SwishIn);
}

void UiBase::UiClose()
{
    if (IUiSoundBank* bank = SoundBank()) {
        bank->PlayUiSound(UiSound::Click);
        bank->PlayUiSound(UiSound::SwishOut);
    }
}

void UiBase::PlaySoundButton()
{
    if (IUiSoundBank* bank = SoundBank()) bank->PlayUiSound(UiSound::Click);
}

} // namespace Zelvor2::Ui
