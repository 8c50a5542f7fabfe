/*
 * Builds the wording of the two alerts that come before a permanent removal; showing them is left
 * to the caller. In both, button 0 agrees and button 1 declines, and RemoveViewController reads
 * the answer by that index, so the order of the buttons must not change.
 */
#include "ui/removal/sheet/RemovePermanentlyQuestion.h"

#include "removal/pipeline/RemoveMode.h"
#include "ui/views/cells/FileRowCellDrawing.h"

namespace tdl::ui {

platform::AlertContent deletePermanentlyQuestionContent(int itemsInRun)
{
    platform::AlertContent content;
    content.messageText = "Permanently delete " + std::to_string(itemsInRun) + (itemsInRun == 1 ? " file?" : " files?");
    content.informativeText = "This cannot be undone. The files do not go to the " + removal::trashDisplayName() + ".";
    content.buttons = {"Delete Permanently", "No"};
    content.defaultButton = 1;
    return content;
}

// With one path in a run of 3, the file is named and the text ends by saying that the other 2
// items go to the Trash; with 3 paths of 3 that last sentence is left out. The list must not be
// empty, as it would read "0 items".
platform::AlertContent removePermanentlyQuestionContent(const std::vector<std::string>& pathsWithoutTrash,
                                                        int itemsInRun)
{
    const std::string trash = removal::trashDisplayName();
    const auto count = static_cast<int>(pathsWithoutTrash.size());
    platform::AlertContent content;
    content.messageText = "Cannot move to " + trash;
    std::string text;
    if (count == 1) {
        // Line breaks in a name would split the question; the name stays plain text.
        const std::string name = FileRowCellDrawing::fileNameWithoutLineBreaks(pathsWithoutTrash.front()).toStdString();
        text = "\"" + name + "\" cannot be moved to " + trash + ".\n";
        text += "Would you like to remove \"" + name + "\"?\nYou cannot undo this action.";
    } else {
        const std::string number = std::to_string(count);
        text = number + " items cannot be moved to " + trash + ".\n";
        text += "Would you like to remove \"" + number + "\" items?\nYou cannot undo this action.";
    }
    const int others = itemsInRun - count;
    if (others == 1)
        text += "\nThe other item is moved to the " + trash + ".";
    else if (others > 1)
        text += "\nThe other " + std::to_string(others) + " items are moved to the " + trash + ".";
    content.informativeText = std::move(text);
    content.buttons = {"Yes", "No"};
    return content;
}

}  // namespace tdl::ui
