/*
 * Turns the scan folders and progress reports into calls that set the title, texts and percentage
 * of the scanning view it creates and deletes.
 */
#include "ui/shell/ScanningStatePresenterImpl.h"
#include "ui/views/text/VisibleText.h"

#include "ui/shell/ScanningStateViewController.h"
#include "ui/views/colors/Palette.h"

namespace tdl::ui {

ScanningStatePresenterImpl::ScanningStatePresenterImpl(std::string homeFolder, std::shared_ptr<foundation::Clock> clock)
    : m_homeFolder(std::move(homeFolder)), m_vc(new ScanningStateViewController(std::move(clock)))
{}

ScanningStatePresenterImpl::~ScanningStatePresenterImpl()
{
    // A pointer obtained from view() must not be used after this.
    delete m_vc.data();
}

QWidget* ScanningStatePresenterImpl::view() const
{
    return m_vc;
}

std::optional<QColor> ScanningStatePresenterImpl::topBarColor() const
{
    return Palette::hex(QStringLiteral("f8f8f8"));
}

void ScanningStatePresenterImpl::setScanFolders(const std::vector<std::string>& folders)
{
    // The home folder is matched as exact text, so "/home/a/" is titled as a custom folder when
    // the home folder is "/home/a". An empty list takes the multiple-folder title with a count of
    // 0.
    if (folders.size() == 1) {
        if (folders.front() == m_homeFolder)
            m_vc->showTitle({ScanningStateTitle::HomeFolder{}});
        else
            m_vc->showTitle({ScanningStateTitle::CustomFolder{folders.front()}});
        return;
    }
    m_vc->showTitle({ScanningStateTitle::MultipleFolders{static_cast<int>(folders.size())}});
}

void ScanningStatePresenterImpl::updateProgress(const model::ScanProgressInfo& info)
{
    m_vc->setInfo(QString::fromStdString(info.userDisplayName),
                  info.progressDescription ? visibleText(QString::fromStdString(*info.progressDescription))
                                           : QStringLiteral("Please wait…"));
    m_vc->showPercent(info.totalProgress);
}

void ScanningStatePresenterImpl::resetProgress()
{
    // Only the percentage is sent; the title and texts are not set again here.
    m_vc->showPercent(0);
}

}  // namespace tdl::ui
