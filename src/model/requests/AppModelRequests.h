#pragma once

// The request types of the model core. Each only captures its arguments in
// the closure it hands to CustomAppModelRequest; the closure finds the
// category's model anew when it runs. Completions are called once, on the
// model queue, while the request runs.
//
//     model->perform(std::make_shared<SetSortOptionRequest>(AppCommonSortOption::nameAscending,
//                                                           DisplayElement::biggestFiles));

#include "model/app/AppModel.h"
#include "model/app/AppModelImpl.h"
#include "model/selection/SelectionBagDisplayInfoImpl.h"

#include <map>

namespace tdl::model {

// A category's figures as the sidebar shows them.
struct SubModelBaseDisplayInfo {
    DisplayElement element = DisplayElement::biggestFiles;
    std::int64_t size = 0;  // bytes
    bool isScanningEnable = false;
    bool isScanning = false;
};

class RescanRequest final : public CustomAppModelRequest {
public:
    explicit RescanRequest(std::shared_ptr<ScanProcessDelegate> delegate)
        : CustomAppModelRequest([delegate = std::move(delegate)](AppModelImpl& model) { model.startScan(delegate); })
    {}
};

class StopScanRequest final : public CustomAppModelRequest {
public:
    StopScanRequest() : CustomAppModelRequest([](AppModelImpl& model) { model.stopScan(); }) {}
};

class GetAppTabsRequest final : public CustomAppModelRequest {
public:
    using Tabs = std::map<DisplayElement, SubModelBaseDisplayInfo>;
    explicit GetAppTabsRequest(std::function<void(Tabs)> completion)
        : CustomAppModelRequest([completion = std::move(completion)](AppModelImpl& model) {
              Tabs tabs;
              for (DisplayElement element : allDisplayElements) {
                  auto info = model.subModel(element)->modelInfo();
                  tabs[element] =
                      SubModelBaseDisplayInfo{element, info->size(), info->isScanningEnable(), info->isScanning()};
              }
              completion(std::move(tabs));
          })
    {}
};

class FindCategoryWithContentRequest final : public CustomAppModelRequest {
public:
    FindCategoryWithContentRequest(DisplayElement element,
                                   std::function<void(std::optional<DisplayElement>)> completion)
        : CustomAppModelRequest([element, completion = std::move(completion)](AppModelImpl& model) {
              model.findCategoryWithContent(element, completion);
          })
    {}
};

class GetInaccessibleSystemRestrictedPathsRequest final : public CustomAppModelRequest {
public:
    explicit GetInaccessibleSystemRestrictedPathsRequest(std::function<void(std::vector<std::string>)> completion)
        : CustomAppModelRequest([completion = std::move(completion)](AppModelImpl& model) {
              completion(model.settings()->restrictedFolderPaths());
          })
    {}
};

class GetSelectionBagRequest final : public CustomAppModelRequest {
public:
    GetSelectionBagRequest(DisplayElement element, std::function<void(std::shared_ptr<SelectionBagInfo>)> completion)
        : CustomAppModelRequest([element, completion = std::move(completion)](AppModelImpl& model) {
              completion(model.subModel(element)->selectionBag()->makeDisplayInfo());
          })
    {}
};

class SelectAllRequest final : public CustomAppModelRequest {
public:
    explicit SelectAllRequest(DisplayElement element)
        : CustomAppModelRequest([element](AppModelImpl& model) { model.subModel(element)->selectAll(); })
    {}
};

class DeselectAllRequest final : public CustomAppModelRequest {
public:
    DeselectAllRequest(DisplayElement element, std::function<void()> completion)
        : CustomAppModelRequest([element, completion = std::move(completion)](AppModelImpl& model) {
              model.subModel(element)->deselectAll();
              model.changeCenter()->flushChangedContent();
              completion();
          })
    {}
};

class SearchRequest final : public CustomAppModelRequest {
public:
    SearchRequest(std::string text, DisplayElement element)
        : CustomAppModelRequest([text = std::move(text), element](AppModelImpl& model) {
              model.subModel(element)->setFilteringString(text);
          })
    {}
};

class SetSelectionOptionRequest final : public CustomAppModelRequest {
public:
    SetSelectionOptionRequest(SelectionFilterOption option, DisplayElement element)
        : CustomAppModelRequest(
              [option, element](AppModelImpl& model) { model.subModel(element)->setSelectionOption(option); })
    {}
};

class GetSelectionOptionRequest final : public CustomAppModelRequest {
public:
    GetSelectionOptionRequest(DisplayElement element, std::function<void(SelectionFilterOption)> completion)
        : CustomAppModelRequest([element, completion = std::move(completion)](AppModelImpl& model) {
              completion(model.subModel(element)->selectionOption());
          })
    {}
};

class SetSortOptionRequest final : public CustomAppModelRequest {
public:
    SetSortOptionRequest(AppCommonSortOption option, DisplayElement element)
        : CustomAppModelRequest(
              [option, element](AppModelImpl& model) { model.subModel(element)->setSortOption(option); })
    {}
};

class GetSortOptionRequest final : public CustomAppModelRequest {
public:
    GetSortOptionRequest(DisplayElement element, std::function<void(AppCommonSortOption)> completion)
        : CustomAppModelRequest([element, completion = std::move(completion)](AppModelImpl& model) {
              completion(model.subModel(element)->sortOption());
          })
    {}
};

}  // namespace tdl::model
