#pragma once

#include "ui/views/filemanager/FileManagerActions.h"
#include "ui/views/outline/CommonOutlineView.h"

#include <QMenu>
#include <QPointer>

#include <functional>
#include <memory>

namespace tdl::ui {

// The file whose context menu a file list built last, and the menu's two
// actions on it. The file is held weakly, and an action on a file that has
// no row any more does nothing. Main thread.
template <typename File> class FileRowMenuSelection {
public:
    void setOutlineView(CommonOutlineView* outlineView) { m_outlineView = outlineView; }

    // "Show in File Manager" and "Properties", which call `reveal` and `info`.
    std::unique_ptr<QMenu> menuFor(const std::shared_ptr<File>& file, std::function<void()> reveal,
                                   std::function<void()> info)
    {
        m_item = file;
        auto menu = std::make_unique<QMenu>();
        menu->addAction(QStringLiteral("Show in File Manager"), std::move(reveal));
        menu->addAction(QStringLiteral("Properties"), std::move(info));
        return menu;
    }
    std::shared_ptr<File> item() const
    {
        auto file = m_item.lock();
        if (!file || !m_outlineView || m_outlineView->rowForItem(file.get()) < 0)
            return nullptr;
        return file;
    }
    void revealInFileManager()
    {
        if (auto file = item())
            FileManagerActions::revealInFileManager(file->url());
        m_item.reset();
    }
    void showInfo()
    {
        if (auto file = item())
            FileManagerActions::showInfo(file->url());
        m_item.reset();
    }

private:
    std::weak_ptr<File> m_item;
    QPointer<CommonOutlineView> m_outlineView;
};

}  // namespace tdl::ui
