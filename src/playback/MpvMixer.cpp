/*
 * Sets and reads one volume across the in-process mpv players. It uses the audio output's own
 * volume where that works and falls back to mpv's volume. setLevel writes to every player whose
 * `current-ao` names a real driver. When no player has an output but one is unstarted or idle, the
 * level is kept in m_wanted. level() then pushes that kept level through setLevel as soon as any
 * player reports an output, so reading the level is what delivers a deferred setting.
 */
#include "playback/MpvMixer.h"

#include "playback/Mpv.h"

#include <mpv/client.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool HasSoundOutput(const MpvInstance *player)
{
    if (!player || !player->started()) return false;
    char *name = mpv_get_property_string(player->handle(), MpvName::CurrentAo);
    // An unset, empty or "null" driver name all count as no output; the string is freed in every
    // case.
    const bool has = name && *name && std::strcmp(name, "null") != 0;
    mpv_free(name);
    return has;
}

// Not started, or started with no file: its output opens with the next file.
bool AwaitsFile(const MpvInstance *player)
{
    return player && (!player->started() || player->getFlag(MpvName::IdleActive));
}

} // namespace

MpvMixer::MpvMixer(std::vector<MpvInstance *> players) : m_players(std::move(players)) {}

bool MpvMixer::setLevel(int level)
{
    if (level < 0 || level > 100) return false;
    bool applied = false, awaiting = false;
    for (MpvInstance *p : m_players) {
        if (HasSoundOutput(p)) {
            // mpv's own volume is tried only when setting `ao-volume` fails with a negative
            // status.
            if (p->setDouble(MpvName::AoVolume, level) >= 0 || p->setDouble(MpvName::Volume, level) >= 0)
                applied = true;
        } else {
            awaiting = awaiting || AwaitsFile(p);
        }
    }
    // The kept level is dropped once an output has taken it, or when no player waits for a file.
    // In the second case nothing could apply it later, and false reports that there is no mixer.
    if (applied || !awaiting) {
        m_wanted.reset();
        return applied;
    }
    m_wanted = level; // applied when an output opens
    return true;
}

int MpvMixer::level()
{
    for (MpvInstance *p : m_players) {
        if (!HasSoundOutput(p)) continue;
        if (m_wanted) {
            const int wanted = *m_wanted;
            setLevel(wanted);
            return wanted;
        }
        double v = p->getDouble(MpvName::AoVolume, -1);
        if (v < 0) v = p->getDouble(MpvName::Volume, -1);
        if (v >= 0) return std::clamp(static_cast<int>(std::lround(v)), 0, 100);
    }
    return m_wanted.value_or(-1);
}
