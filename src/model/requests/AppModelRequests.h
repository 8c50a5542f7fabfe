#pragma once

// The request types of the model core. Each only captures its arguments in
// the closure it hands to CustomAppModelRequest; the closure finds the
// category's model anew when it runs. Completions are called once, on the
// model queue, while the request runs.
//
//     model->perform(std::make_shared<SetSortOptionRequest>(AppCommonSortOption::nameAscending,
//                                                           DisplayElement::biggestFiles));

#include "model/app/AppCommonSortOption.h"
#include "model/app/AppModel.h"
#include "model/app/DisplayElement.h"
#include "model/app/SelectionFilterOption.h"
#include "model/requests/SidebarDisplayInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tdl::model {

class SelectionBagInfo;


class RescanRequest final : public CustomAppModelRequest {
public:
    explicit RescanRequest(std::shared_ptr<ScanProcessDelegate> delegate);
};

class StopScanRequest final : public CustomAppModelRequest {
public:
    StopScanRequest();
};

class GetAppTabsRequest final : public CustomAppModelRequest {
public:
    // A new display item per category, every category in DisplayElement order.
    using Tabs = std::map<DisplayElement, std::shared_ptr<SubModelBaseDisplayInfo>>;
    // With the display item of the total, made after the categories' (null
    // when the categories' info items make no display items).
    explicit GetAppTabsRequest(std::function<void(Tabs, std::shared_ptr<GeneralInfoDisplayItem>)> completion);
    explicit GetAppTabsRequest(std::function<void(Tabs)> completion);
};

class FindCategoryWithContentRequest final : public CustomAppModelRequest {
public:
    FindCategoryWithContentRequest(DisplayElement element,
                                   std::function<void(std::optional<DisplayElement>)> completion);
};

class GetInaccessibleSystemRestrictedPathsRequest final : public CustomAppModelRequest {
public:
    explicit GetInaccessibleSystemRestrictedPathsRequest(std::function<void(std::vector<std::string>)> completion);
};

class GetSelectionBagRequest final : public CustomAppModelRequest {
public:
    GetSelectionBagRequest(DisplayElement element, std::function<void(std::shared_ptr<SelectionBagInfo>)> completion);
};

class SelectAllRequest final : public CustomAppModelRequest {
public:
    explicit SelectAllRequest(DisplayElement element);
};

class DeselectAllRequest final : public CustomAppModelRequest {
public:
    DeselectAllRequest(DisplayElement element, std::function<void()> completion);
};

class SearchRequest final : public CustomAppModelRequest {
public:
    SearchRequest(std::string text, DisplayElement element);
};

class SetSelectionOptionRequest final : public CustomAppModelRequest {
public:
    SetSelectionOptionRequest(SelectionFilterOption option, DisplayElement element);
};

class GetSelectionOptionRequest final : public CustomAppModelRequest {
public:
    GetSelectionOptionRequest(DisplayElement element, std::function<void(SelectionFilterOption)> completion);
};

class SetSortOptionRequest final : public CustomAppModelRequest {
public:
    SetSortOptionRequest(AppCommonSortOption option, DisplayElement element);
};

class GetSortOptionRequest final : public CustomAppModelRequest {
public:
    GetSortOptionRequest(DisplayElement element, std::function<void(AppCommonSortOption)> completion);
};

}  // namespace tdl::model
