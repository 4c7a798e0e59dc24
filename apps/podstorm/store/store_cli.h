#pragma once

#include <string>
#include <vector>

// `podstorm store list|get|set|export|import`: inspects and edits the save file.
// Returns the exit code: 0 done, 1 refused (with a message on stderr).
int runStoreCommand(const std::string& savePath, const std::vector<std::string>& args);
