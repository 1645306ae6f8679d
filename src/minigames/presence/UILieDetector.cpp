#include "minigames/presence/UILieDetector.h"

#include <algorithm>
#include <utility>

#include "core/entity/Player.h"
#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/Selectable.h"

namespace qinglan {
namespace {

constexpr const char* timeout = "timeout";

}  // namespace

void UILieDetector::Describe(Fields& f) {
    f.value("kickButton", kickButton);
    f.value("verifyButton", verifyButton);
    f.listener("Verify", &UILieDetector::Verify);
}

void UILieDetector::Awake() {
    ClaimSingleton(*this);
    if (const RectTransform* rect = object().Get<RectTransform>()) _home = rect->anchoredPosition;
}

void UILieDetector::OnDestroy() {
    ReleaseSingleton(*this);
}

UILieDetector* UILieDetector::singleton(World& world) {
    return world.Singleton<UILieDetector>().get();
}

void UILieDetector::Show() {
    object().SetActive(true);
}

void UILieDetector::OnEnable() {
    PlaceNearHome();
    if (const Object* parent = object().parent()) {
        object().SetSiblingIndex(static_cast<int>(parent->children().size()) - 1);
    }
    MaybeSwapButtons();
    Invoke(timeout, timeLimit, [this] { Fail(); });
    if (kickButton) kickButton->onClick.SetListener([this] { Fail(); });
}

void UILieDetector::OnDisable() {
    CancelInvoke(timeout);
    if (kickButton) kickButton->onClick.RemoveListeners();
}

// Each showing lands somewhere new around the window's home, so that a script cannot learn where to press; it never
// goes past the edge of its canvas, where nobody could press it and the check would fail unseen.
void UILieDetector::PlaceNearHome() {
    RectTransform* rect = object().Get<RectTransform>();
    if (!rect) return;
    const Vec2 wanted = _home + random().InsideUnitCircle() * drift;
    Vec2 room{0, 0};
    if (const Object* parent = object().parent()) {
        if (const RectTransform* area = parent->Get<RectTransform>()) {
            room = Vec2{std::max(0.0f, (area->size().x - rect->sizeDelta.x) / 2),
                        std::max(0.0f, (area->size().y - rect->sizeDelta.y) / 2)};
        }
    }
    rect->anchoredPosition = Vec2{std::clamp(wanted.x, -room.x, room.x), std::clamp(wanted.y, -room.y, room.y)};
}

void UILieDetector::MaybeSwapButtons() {
    if (random().Range(0, 2) != 1 || !kickButton || !verifyButton) return;
    RectTransform* kick = kickButton->object().Get<RectTransform>();
    RectTransform* verify = verifyButton->object().Get<RectTransform>();
    if (kick && verify) std::swap(kick->anchoredPosition, verify->anchoredPosition);
}

void UILieDetector::Verify() {
    if (_failing) return;
    object().SetActive(false);
}

void UILieDetector::Fail() {
    if (_failing) return;
    _failing = true;
    CancelInvoke(timeout);
    if (const Ref<Player> player = Player::localPlayer(world())) player->AddLieDetector();
    StartRoutine(QuitOnceDelivered(), "quit");
}

// The count is the whole point of a failed check, so the game waits, for a moment at most, until the server has
// taken the command before it closes and takes the connection with it.
Routine UILieDetector::QuitOnceDelivered() {
    const double giveUpAt = world().time().elapsed + deliveryPatience;
    while (!Delivered() && world().time().elapsed < giveUpAt) co_await NextFrame();
    world().Quit();
}

bool UILieDetector::Delivered() const {
    const Connection* link = Network::Of(world()).client.connection();
    return !link || !link->isOpen() || link->backlog() == 0;
}

void PlayerLieDetector::Describe(Fields& f) {
    f.listener("Open", &PlayerLieDetector::Open);
}

void PlayerLieDetector::Open() {
    if (UILieDetector* check = UILieDetector::singleton(world())) check->Show();
}

}  // namespace qinglan
