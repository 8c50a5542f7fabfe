/*
 * Builds the remove sheet and joins it to its table and two counters. The constructor puts the
 * child views into the sheet's containers and registers this presenter as delegate and change
 * callback. A list enters through setRemoveList, which hands it to the sheet, the counters and the
 * table; later changes reach updateCounters through the callback. A new view mode goes out to the
 * listeners, and a list they answer with comes back through setRemoveList.
 */
#include "ui/removal/presenters/RemovePresenterImpl.h"

#include "ui/frame/FilesSizePresenterImpl.h"
#include "ui/removal/presenters/RemoveTablePresenterImpl.h"
#include "ui/removal/sheet/RemoveViewController.h"
#include "ui/views/colors/Palette.h"

#include <QLayout>

namespace tdl::ui {

using displaylists::RemoveViewRepresentation;

namespace {

void showIn(QWidget* container, QWidget* view)
{
    // The container must already have a layout, since it is used without a check.
    container->layout()->addWidget(view);
    view->show();
}

}  // namespace

RemovePresenterImpl::RemovePresenterImpl(const RemovePresenterEnvironment& environment)
    : m_filesTablePresenter(std::make_unique<RemoveTablePresenterImpl>(environment.mainQueue, environment.model)),
      m_fileSizePresenter(std::make_unique<FilesSizePresenterImpl>()),
      m_filesCountPresenter(std::make_unique<FilesSizePresenterImpl>())
{
    m_vc =
        new RemoveViewController({environment.mainQueue, environment.alerts, environment.defaults, environment.model});
    showIn(m_vc->tableContentView(), m_filesTablePresenter->view());
    m_fileSizePresenter->setColor(Palette::hex(QStringLiteral("5b5a5b")));
    m_fileSizePresenter->setValueColor(Palette::hex(QStringLiteral("01465b")));
    showIn(m_vc->fileSizeContainerView(), m_fileSizePresenter->view());
    m_filesCountPresenter->setColor(Palette::hex(QStringLiteral("5b5a5b")));
    m_filesCountPresenter->setValueColor(Palette::hex(QStringLiteral("c44c56")));
    showIn(m_vc->filesCountContainerView(), m_filesCountPresenter->view());
    // The callback and the delegate both hold a plain pointer to this presenter, so the destructor
    // has to withdraw them.
    m_vc->setChangesCompletion(
        [this](const std::shared_ptr<RemoveViewRepresentation>& representation) { updateCounters(representation); });
    m_vc->setDelegate(this);
    updateCounters(nullptr);
}

RemovePresenterImpl::~RemovePresenterImpl()
{
    // m_vc turns null when something else, such as a parent widget, has destroyed the sheet first.
    if (m_vc) {
        // Both links are cut before the delete, so the sheet cannot call back into a presenter
        // that is being destroyed.
        m_vc->setDelegate(nullptr);
        m_vc->setChangesCompletion({});
        // The children's views go with the sheet; their presenters see them go.
        delete m_vc.data();
    }
}

QWidget* RemovePresenterImpl::view() const
{
    return m_vc;
}

// Null is allowed: the table is then emptied of its list but keeps its current view mode. Once the
// sheet is gone the call does nothing.
void RemovePresenterImpl::setRemoveList(std::shared_ptr<RemoveViewRepresentation> list)
{
    if (!m_vc)
        return;
    m_vc->setViewRepresentation(list);
    updateCounters(list);
    if (list)
        m_filesTablePresenter->show(list->removeList(), list->viewMode());
    else
        m_filesTablePresenter->show(nullptr, m_filesTablePresenter->viewMode());
}

void RemovePresenterImpl::updateCounters(const std::shared_ptr<RemoveViewRepresentation>& representation)
{
    if (!representation) {
        m_fileSizePresenter->setFileState(QStringLiteral("No Data"));
        m_fileSizePresenter->setSize(0);
        return;
    }
    const auto& state = representation->state();
    // The base state is tested first, then completion; whatever is left counts as a running
    // removal.
    const QString title = state.isBase() ? QStringLiteral("Selected")
        : state.isCompleted()            ? QStringLiteral("Removed")
                                         : QStringLiteral("Removing");
    m_fileSizePresenter->setFileState(title);
    m_fileSizePresenter->setSize(std::max<std::int64_t>(0, representation->totalSize()));
    m_filesCountPresenter->setFileState(title);
    // The clamp has to come before the cast: -1 turned into an unsigned size would be a huge
    // number, and this way it becomes 0.
    m_filesCountPresenter->setCount(static_cast<std::size_t>(std::max(0, representation->totalCount())));
}

void RemovePresenterImpl::sheetDidAppear()
{
    m_filesTablePresenter->takeFocus();
}

bool RemovePresenterImpl::canDismissSheet() const
{
    // With no sheet left there is nothing to hold the dismissal back.
    return !m_vc || m_vc->canDismiss();
}

void RemovePresenterImpl::viewModeDidChange(removal::RemoveListView viewMode)
{
    // A listener may answer after this presenter is gone, so its callback holds only a weak
    // reference and does nothing if the lock fails. This needs the presenter to be owned by a
    // shared_ptr; otherwise the reference is empty from the start. A null answer leaves the
    // present list in place.
    const std::weak_ptr<RemovePresenterImpl> weak = weak_from_this();
    m_listeners.forEach([&](RemovePresenterListener& listener) {
        listener.removeListViewModeChanged(viewMode, [weak](std::shared_ptr<RemoveViewRepresentation> list) {
            if (const auto self = weak.lock(); self && list)
                self->setRemoveList(std::move(list));
        });
    });
}

void RemovePresenterImpl::closeRequested()
{
    // The sheet is asked again here, so a close request is dropped while it refuses to be
    // dismissed.
    if (m_parentPresenter && canDismissSheet())
        m_parentPresenter->dismissSheet();
}

}  // namespace tdl::ui
