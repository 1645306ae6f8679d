/*
 * Picks the sprite an animated tile shows at a given time, and makes the playing data for each
 * placed tile from the asset's fields. That data has its own copy of the sprite list, so choosing
 * a frame needs no asset.
 */
#include "platform/view/AnimatedTile.h"

#include <cmath>

#include "platform/base/Random.h"
#include "platform/scene/Fields.h"

namespace qinglan {

const Sprite& TileAnimationData::FrameAt(double seconds) const {
    const auto count = static_cast<double>(sprites.size());
    // A clock that runs backwards, or reads before its start, still lands on one of the sprites.
    double frame = std::fmod(std::floor(startTime + seconds * speed), count);
    // fmod keeps the sign of its first operand: with 4 sprites, frame -1 stays -1 and becomes 3
    // here.
    if (frame < 0) frame += count;
    // A clock that is not finite makes fmod yield NaN, which must not be cast to an index, so the
    // first sprite stands in.
    return sprites[std::isfinite(frame) ? static_cast<size_t>(frame) : 0];
}

void AnimatedTile::Describe(Fields& f) {
    f.value("m_AnimatedSprites", m_AnimatedSprites);
    f.value("m_MinSpeed", m_MinSpeed);
    f.value("m_MaxSpeed", m_MaxSpeed);
    f.value("m_AnimationStartTime", m_AnimationStartTime);
}

TileData AnimatedTile::GetTileData() const {
    TileData data;
    if (!m_AnimatedSprites.empty()) data.sprite = m_AnimatedSprites.back();
    return data;
}

std::optional<TileAnimationData> AnimatedTile::GetTileAnimationData(Random& random) const {
    if (m_AnimatedSprites.empty()) return std::nullopt;
    return TileAnimationData{.sprites = m_AnimatedSprites,
                             .speed = random.Between(m_MinSpeed, m_MaxSpeed),
                             .startTime = m_AnimationStartTime};
}

}  // namespace qinglan
