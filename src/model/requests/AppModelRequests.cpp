/*
 * Each constructor packs its arguments into a block for CustomAppModelRequest, so making a request
 * does no model work. The work happens when the block is run with an AppModelImpl, mostly by
 * picking the sub-model of a display element and calling it. Results go back through a completion,
 * which runs inside the block unless it is handed on to the model. Arguments are captured by value
 * and so outlive the caller's own variables.
 */
#include "model/requests/AppModelRequests.h"

#include "model/app/AppModelImpl.h"
#include "model/selection/SelectionBagDisplayInfoImpl.h"

#include <utility>

namespace tdl::model {

RescanRequest::RescanRequest(std::shared_ptr<ScanProcessDelegate> delegate)
    : CustomAppModelRequest([delegate = std::move(delegate)](AppModelImpl& model) { model.startScan(delegate); })
{}

StopScanRequest::StopScanRequest() : CustomAppModelRequest([](AppModelImpl& model) { model.stopScan(); })
{}

GetAppTabsRequest::GetAppTabsRequest(std::function<void(Tabs, std::shared_ptr<GeneralInfoDisplayItem>)> completion)
    : CustomAppModelRequest([completion = std::move(completion)](AppModelImpl& model) {
          Tabs tabs;
          std::shared_ptr<SidebarDisplayInfoSource> totalSource;
          for (DisplayElement element : allDisplayElements) {
              auto info = model.subModel(element)->modelInfo();
              // The cast picks the kind of tab: an info that is also a sidebar source builds its
              // own item, while the others get a fixed snapshot of size and scan flags.
              if (auto source = std::dynamic_pointer_cast<SidebarDisplayInfoSource>(info)) {
                  tabs[element] = source->makeDisplayItem();
                  // The first source in allDisplayElements order supplies the total item; later
                  // ones add only their own tabs.
                  if (!totalSource)
                      totalSource = source;
              } else {
                  tabs[element] = std::make_shared<FixedSubModelBaseDisplayInfo>(
                      element, info->size(), info->isScanningEnable(), info->isScanning());
              }
          }
          // Without a sidebar source the total is null, so the completion must allow for that.
          completion(std::move(tabs), totalSource ? totalSource->makeTotalDisplayItem() : nullptr);
      })
{}

GetAppTabsRequest::GetAppTabsRequest(std::function<void(Tabs)> completion)
    : GetAppTabsRequest([completion = std::move(completion)](Tabs tabs, std::shared_ptr<GeneralInfoDisplayItem>) {
          completion(std::move(tabs));
      })
{}

FindCategoryWithContentRequest::FindCategoryWithContentRequest(
    DisplayElement element, std::function<void(std::optional<DisplayElement>)> completion)
    : CustomAppModelRequest([element, completion = std::move(completion)](AppModelImpl& model) {
          // Handed to the model instead of being called here, so the model decides when it runs.
          model.findCategoryWithContent(element, completion);
      })
{}

GetInaccessibleSystemRestrictedPathsRequest::GetInaccessibleSystemRestrictedPathsRequest(
    std::function<void(std::vector<std::string>)> completion)
    : CustomAppModelRequest([completion = std::move(completion)](AppModelImpl& model) {
          // Called unchecked, as in the other requests: an empty std::function would throw
          // std::bad_function_call.
          completion(model.settings()->restrictedFolderPaths());
      })
{}

GetSelectionBagRequest::GetSelectionBagRequest(DisplayElement element,
                                               std::function<void(std::shared_ptr<SelectionBagInfo>)> completion)
    : CustomAppModelRequest([element, completion = std::move(completion)](AppModelImpl& model) {
          // The caller receives display info made at this moment, not the selection bag itself.
          completion(model.subModel(element)->selectionBag()->makeDisplayInfo());
      })
{}

SelectAllRequest::SelectAllRequest(DisplayElement element)
    : CustomAppModelRequest([element](AppModelImpl& model) { model.subModel(element)->selectAll(); })
{}

DeselectAllRequest::DeselectAllRequest(DisplayElement element, std::function<void()> completion)
    : CustomAppModelRequest([element, completion = std::move(completion)](AppModelImpl& model) {
          model.subModel(element)->deselectAll();
          // Flushed before the completion, so that the caller's follow-up work starts after the
          // deselection has been passed on.
          model.changeCenter()->flushChangedContent();
          completion();
      })
{}

SearchRequest::SearchRequest(std::string text, DisplayElement element)
    : CustomAppModelRequest(
          [text = std::move(text), element](AppModelImpl& model) { model.subModel(element)->setFilteringString(text); })
{}

SetSelectionOptionRequest::SetSelectionOptionRequest(SelectionFilterOption option, DisplayElement element)
    : CustomAppModelRequest(
          [option, element](AppModelImpl& model) { model.subModel(element)->setSelectionOption(option); })
{}

GetSelectionOptionRequest::GetSelectionOptionRequest(DisplayElement element,
                                                     std::function<void(SelectionFilterOption)> completion)
    : CustomAppModelRequest([element, completion = std::move(completion)](AppModelImpl& model) {
          // Read when the block runs, not when the request is made, so a change made in between is
          // reflected.
          completion(model.subModel(element)->selectionOption());
      })
{}

SetSortOptionRequest::SetSortOptionRequest(AppCommonSortOption option, DisplayElement element)
    : CustomAppModelRequest([option, element](AppModelImpl& model) { model.subModel(element)->setSortOption(option); })
{}

GetSortOptionRequest::GetSortOptionRequest(DisplayElement element, std::function<void(AppCommonSortOption)> completion)
    : CustomAppModelRequest([element, completion = std::move(completion)](AppModelImpl& model) {
          completion(model.subModel(element)->sortOption());
      })
{}

}  // namespace tdl::model
