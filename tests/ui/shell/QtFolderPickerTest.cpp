// The folder panel: Qt's own file dialog, window-modal over its window; with
// several folders allowed it answers every folder chosen.

#include "ui/shell/QtFolderPicker.h"

#include "foundation/ManualExecutor.h"
#include "support/TempDir.h"
#include "ui/frame/WidgetWindowRef.h"
#include "ui/support/UiTestApplication.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

using namespace tdl;

namespace {

TEST(QtFolderPicker, AnswersEveryFolderChosenOrOneWhenOneIsAsked)
{
    uitest::application();
    testsupport::TempDir temp;
    const auto a = temp.folder("a");
    const auto b = temp.folder("b");
    // A new picker, window and request for each mode, so the dialog found below can only belong to
    // this round.
    for (const bool multiple : {true, false}) {
        auto queue = std::make_shared<foundation::ManualExecutor>();
        ui::QtFolderPicker picker(queue);
        QWidget window;
        window.show();
        platform::FolderPickerRequest request;
        request.message = "Choose folders you would like to scan";
        request.prompt = "Choose folder";
        request.startFolder = temp.path();
        request.allowsMultipleSelection = multiple;
        // Stays empty until the completion runs, which tells "not answered" apart from an answer
        // with no folders.
        std::optional<std::pair<platform::ModalResponse, std::vector<std::string>>> answer;
        picker.beginSheet(ui::windowRefOf(&window), request,
                          [&](platform::ModalResponse response, std::vector<std::string> paths) {
                              answer.emplace(response, std::move(paths));
                          });
        auto* dialog = window.findChild<QFileDialog*>(QStringLiteral("folderPicker"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("Choose folder"));
        // The object name Qt gives the name field in its widget-based dialog; a native platform
        // dialog would have no such child, so finding it shows which dialog is in use.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr) << "the panel is Qt's own dialog";
        // What the dialog's list writes there when two folders are selected.
        name->setText(QStringLiteral("\"a\" \"b\""));
        QPushButton* choose = nullptr;
        // The accept button is found by its text, the request's prompt, so this search also
        // depends on the prompt having reached the button.
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Choose folder"))
                choose = button;
        ASSERT_NE(choose, nullptr);
        choose->click();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->first, platform::ModalResponse::ok);
        // The same two names are typed in both rounds. With several folders allowed the answer is
        // a and b in that order; with one allowed only the first, a, comes back.
        const std::vector<std::string> expected =
            multiple ? std::vector<std::string>{a, b} : std::vector<std::string>{a};
        // The start folder is temp.path(), so the bare names "a" and "b" come back as full paths
        // inside it.
        EXPECT_EQ(answer->second, expected) << multiple;
    }
}

}  // namespace
