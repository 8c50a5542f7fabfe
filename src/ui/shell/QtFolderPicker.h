#pragma once

#include "foundation/Executor.h"
#include "platform/api/FolderPicker.h"

#include <memory>

namespace tdl::ui {

// Folder panels as window-modal file dialogs, opened without blocking.
// Without a live window the completion answers cancel on the next turn of the
// main queue. Main thread.
class QtFolderPicker final : public platform::FolderPicker {
public:
    explicit QtFolderPicker(std::shared_ptr<foundation::SerialExecutor> mainQueue) : m_mainQueue(std::move(mainQueue))
    {}

    void beginSheet(platform::WindowRef window, platform::FolderPickerRequest request,
                    std::function<void(platform::ModalResponse, std::vector<std::string>)> completion) override;

private:
    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
};

}  // namespace tdl::ui
