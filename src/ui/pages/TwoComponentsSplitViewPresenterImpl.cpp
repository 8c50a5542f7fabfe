/*
 * Creates a split view, wraps its two pane areas in containers, and passes size rules and divider
 * preferences on to it for as long as Qt has not destroyed it.
 */
#include "ui/pages/TwoComponentsSplitViewPresenterImpl.h"

namespace tdl::ui {

TwoComponentsSplitViewPresenterImpl::TwoComponentsSplitViewPresenterImpl()
    : m_vc(new TwoComponentsSplitViewController),
      m_firstContainer(std::make_unique<AtomPresenterContainerImpl>(&m_vc->firstContainerView())),
      m_secondContainer(std::make_unique<AtomPresenterContainerImpl>(&m_vc->secondContainerView()))
{}

TwoComponentsSplitViewPresenterImpl::~TwoComponentsSplitViewPresenterImpl()
{
    // The QPointer is null if a Qt parent has already deleted the view, and deleting null does
    // nothing.
    delete m_vc.data();
}

void TwoComponentsSplitViewPresenterImpl::configure(const SplitViewConfigurator& configurator)
{
    if (m_vc)
        m_vc->configure(configurator);
}

void TwoComponentsSplitViewPresenterImpl::applyPreferences(SplitViewPreferences preferences)
{
    if (m_vc && preferences != SplitViewPreferences::none)
        m_vc->applyRatioPreference(preferences);
}

}  // namespace tdl::ui
