/*
 * Shows a window-modal Qt file dialog set up from the request and reports the chosen paths through
 * the completion. The dialog deletes itself on close, and its finished signal carries the answer.
 * When the window has no widget, a cancel is queued on the main queue instead, so the completion
 * does not run inside the call.
 */
#include "ui/shell/QtFolderPicker.h"

#include "ui/frame/WidgetWindowRef.h"

#include <QAbstractItemView>
#include <QFileDialog>

namespace tdl::ui {

void QtFolderPicker::beginSheet(platform::WindowRef window, platform::FolderPickerRequest request,
                                std::function<void(platform::ModalResponse, std::vector<std::string>)> completion)
{
    QWidget* parent = widgetOf(window);
    if (!parent) {
        m_mainQueue->async([completion = std::move(completion)] { completion(platform::ModalResponse::cancel, {}); });
        return;
    }
    auto* dialog =
        new QFileDialog(parent, QString::fromStdString(request.message), QString::fromStdString(request.startFolder));
    dialog->setObjectName(QStringLiteral("folderPicker"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // ExistingFiles is set even when one file is wanted; the limit to a single path is applied
    // when the result is read.
    dialog->setFileMode(request.canChooseFiles ? QFileDialog::ExistingFiles : QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, !request.canChooseFiles);
    if (!request.prompt.empty())
        dialog->setLabelText(QFileDialog::Accept, QString::fromStdString(request.prompt));
    if (request.allowsMultipleSelection && !request.canChooseFiles) {
        // The desktop's folder dialogs choose one folder; Qt's own dialog
        // chooses several once its views allow it.
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        // This search must follow the option above, because a native dialog has no such child
        // views to find.
        for (auto* view : dialog->findChildren<QAbstractItemView*>(QStringLiteral("listView")))
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        for (auto* view : dialog->findChildren<QAbstractItemView*>(QStringLiteral("treeView")))
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    // The flag is shared because the lambda is not mutable: it may change the pointed-to value but
    // not a captured bool.
    auto answered = std::make_shared<bool>(false);
    // With the dialog as context object, the connection ends with it, so the captured raw pointer
    // is not used afterwards.
    QObject::connect(
        dialog, &QFileDialog::finished, dialog,
        [dialog, answered, multiple = request.allowsMultipleSelection, completion = std::move(completion)](int result) {
            if (*answered)
                return;
            *answered = true;
            std::vector<std::string> paths;
            if (result == QDialog::Accepted) {
                for (const QString& file : dialog->selectedFiles()) {
                    paths.push_back(file.toStdString());
                    // If three files were picked but one was asked for, only the first is handed
                    // over.
                    if (!multiple)
                        break;
                }
            }
            completion(result == QDialog::Accepted ? platform::ModalResponse::ok : platform::ModalResponse::cancel,
                       std::move(paths));
        });
    dialog->open();
}

}  // namespace tdl::ui
