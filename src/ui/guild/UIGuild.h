// The guild window (hot key G) and the invitation that pops up beside it. The window lists the members with their
// state, and offers each rank what it may do: promote, demote and kick on a member's line, the notice to those who
// may set it, leaving to all but the master. Buttons follow the same rights that the server asks again.
#pragma once

#include "platform/base/Color.h"
#include "platform/scene/ObjectTemplate.h"
#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class Image;
class InputField;
class Text;

// One member's line.
class UIGuildMemberSlot : public Component {
public:
    Ref<Image> onlineStatusImage;
    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Text> rankText;
    Ref<Text> lastLoginText;
    Ref<Button> promoteButton;
    Ref<Button> demoteButton;
    Ref<Button> kickButton;

    void Describe(Fields& f) override;
};

class UIGuild : public UIPanel {
public:
    Ref<Text> nameText;
    Ref<Text> masterText;
    Ref<Text> currentCapacityText;
    Ref<Text> maximumCapacityText;
    // Shows the notice, until the edit button lets the player type a new one; the set button sends it.
    Ref<InputField> noticeInput;
    Ref<Button> noticeEditButton;
    Ref<Button> noticeSetButton;
    Prefab<UIGuildMemberSlot> slotTemplate;
    Ref<Object> memberContent;
    Color onlineColor{0, 1, 1, 1};
    Color offlineColor{0.5f, 0.5f, 0.5f, 1};
    Ref<Button> leaveButton;

    UIGuild() { hotKey = Key::G; }

    void Describe(Fields& f) override;

    bool IsEditingNotice() const { return _editingNotice; }

protected:
    void Refresh(Player& player) override;

private:
    void RefreshNotice(Player& player);
    void RefreshMembers(Player& player);

    bool _editingNotice = false;
};

// Shown while an invitation waits for an answer; gone as soon as the server clears it.
class UIGuildInvite : public Component {
public:
    Ref<Object> panel;
    Ref<Text> nameText;
    Ref<Button> acceptButton;
    Ref<Button> declineButton;

    void Describe(Fields& f) override;
    void Update() override;
};

}  // namespace qinglan
