#pragma once

// The page's save lives in a folder that the browser keeps in memory; IndexedDB keeps it across
// launches. The page loads the folder from IndexedDB before the game starts (podstorm_glue.js),
// and this carries every commit back: the store calls it after each commit that wrote.
// Flushes are asynchronous and run one at a time; one asked for during another runs after it.
// The driver call's answer waits for them, so progress it reports is in IndexedDB.
void flushSaveToIndexedDb();
