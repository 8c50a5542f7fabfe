#pragma once

#include "platform/api/WindowRef.h"

#include <functional>
#include <string>
#include <vector>

namespace tdl::platform {

// The answer of a modal panel or alert; the numbers are those of the
// system's modal responses.
enum class ModalResponse : int {
    cancel = 0,
    ok = 1,
};

// What a folder panel shows and allows.
struct FolderPickerRequest {
    std::string message;
    // The title of the confirm button.
    std::string prompt;
    // The folder the panel opens in; empty for the panel's own choice.
    std::string startFolder;
    bool allowsMultipleSelection = false;
    bool canChooseDirectories = true;
    bool canChooseFiles = false;
};

// Asks the user to choose folders in a panel shown as a sheet on a window.
// Main thread only; the completion runs later on the main thread, exactly once,
// with the chosen paths (empty unless the response is ok).
class FolderPicker {
public:
    virtual ~FolderPicker() = default;
    virtual void beginSheet(
        WindowRef window, FolderPickerRequest request,
        std::function<void(ModalResponse response, std::vector<std::string> chosenPaths)> completion) = 0;
};

}  // namespace tdl::platform
