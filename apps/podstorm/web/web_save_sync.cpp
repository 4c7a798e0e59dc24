/*
 * Calls the page's `Module.podstormFlushSave` from C++, passing and returning nothing.
 */
#include "web_save_sync.h"

#include <emscripten.h>

void flushSaveToIndexedDb() {
    EM_ASM({ Module.podstormFlushSave(); });
}
