// Draws a frame's list through an SDL renderer: pictures (stretched, nine-sliced, partly filled, turned, mirrored),
// boxes, lines and runs of text, each cut to the clips around it.
#pragma once

#include <SDL2/SDL_rect.h>

#include <vector>

#include "platform/device/Textures.h"
#include "platform/view/widgets/DrawList.h"

struct SDL_Renderer;

namespace qinglan {

class Brush {
public:
    Brush(SDL_Renderer* renderer, Textures& textures);

    void Draw(const DrawList& list);

private:
    // The picture for a box of this many pixels, and the part of it that the sprite is.
    struct Source {
        Texture texture;
        SDL_FRect area;
    };

    bool ClippedAway() const;
    void ApplyClip();
    void Push(const PushClip& clip);
    void Pop();

    void Draw(const DrawRect& rect);
    void Draw(const DrawLine& line);
    void Draw(const DrawGlyphs& glyphs);
    void Draw(const DrawPicture& picture);
    Source SourceFor(const DrawPicture& picture, Vec2 pixels);
    void DrawSliced(const DrawPicture& picture, const Source& source);
    void DrawRadial(const DrawPicture& picture, const Source& source);
    void Copy(const Texture& texture, const SDL_Rect& from, const SDL_FRect& to);

    SDL_Renderer* _renderer;
    Textures& _textures;
    std::vector<SDL_Rect> _clips;
    bool _inSoftware = false;
};

}  // namespace qinglan
