#include "core/global/core_hooks.h"

#include "core/audio/audio_player_utils.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/global/session_record_context.h"
#include "core/mvp/common_service.h"
#include "core/socket/remote_operation_intance.h"
#include "core/tts/tts_utils.h"

namespace tallora {

// Each step only sets functions, so none runs anything; the order is the order in which
// the session needs them: the records read the session from the first decode on, the
// change bits of the first answer reach the cache helper, whose reactions run the loaders
// of CommonService; the shutdown steps come last, as they run last.
void installCoreHooks() {
  installSessionRecordContext();        // records → rights, options and caches of GlobalInfo
  GlobalInfo::installHooks();           // settlement months → the current store's day
  ClientCacheHelper::installHooks();    // change bits, session clears, reservation notices
  CommonService::installHooks();        // list loaders, the store's load, printer and reader release
  TTSUtils::installHooks();             // shutdown stops the speech
  AudioPlayerUtils::installHooks();     // shutdown releases the announcer
  RemoteOperationInstance::installHooks();  // the store load opens linked mode, clears close it
}

}  // namespace tallora
