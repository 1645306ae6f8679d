// A choice among options: a caption that opens a list below (or above, near the bottom of the screen). Options set
// from code that equal those already there leave the list open and the choice as it is.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/ObjectTemplate.h"
#include "platform/view/widgets/Selectable.h"

namespace qinglan {

class Text;

class Dropdown : public Selectable, public PointerClickHandler {
public:
    Ref<Text> captionText;
    Prefab<> itemTemplate;  // one row of the open list: a Toggle with a Text among its children
    float itemHeight = 40;
    Event<int> onValueChanged;

    void Describe(Fields& f) override;
    void LateUpdate() override;
    void OnDisable() override;

    const std::vector<std::string>& options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    int value() const { return _value; }
    void SetValue(int value);  // clamped to the options; tells the listeners when it changes
    void SetValueWithoutNotify(int value);
    std::string captionValue() const;  // the chosen option's text

    bool isExpanded() const { return static_cast<bool>(_list); }
    void Show();
    void Hide();

    void OnPointerClick(const PointerData& data) override;

private:
    std::vector<std::string> _options;
    int _value = 0;
    Ref<Object> _list;
};

}  // namespace qinglan
