// The mall's catalogue: categories of item templates in the order the mall shows them. A command names an entry by
// its category and its place in that category; a template is for sale while its mall price is above 0.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Asset.h"

namespace qinglan {

class Fields;
class ScriptableItem;

struct ItemMallCategory {
    std::string category;  // the caption of the category's button
    std::vector<const ScriptableItem*> items;

    void Describe(Fields& f);
};

class ScriptableItemMall : public Asset {
public:
    std::vector<ItemMallCategory> categories;

    void Describe(Fields& f) override;

    // The template at that place, or none for a place outside the catalogue.
    const ScriptableItem* Find(int categoryIndex, int itemIndex) const;
};

}  // namespace qinglan
