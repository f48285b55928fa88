/*
 * Exports one unmangled C function returning a static table: a version and four entry points.
 */
#include "media/mediaparts.h"
#include "services/mediamodule.h"

extern "C" __attribute__((visibility("default"))) const MediaApi* jiantu_media_api() {
    static const MediaApi api{kMediaApiVersion, NewQtSoundPlayer, EspeakSynthesize, PlaySpeech,
                              HasAudioOutput};
    return &api;
}
