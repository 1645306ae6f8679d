// Draws a frame's list through an SDL renderer: pictures (stretched, nine-sliced, partly filled, turned, mirrored),
// boxes, lines and runs of text, each cut to the clips around it. In software, where every blended pixel costs, the
// frame's ground is drawn once and copied whole while it stays the same, and into a screen in memory it blends tinted
// and faded pictures itself.
#pragma once

#include <SDL2/SDL_rect.h>

#include <span>
#include <vector>

#include "platform/device/Textures.h"
#include "platform/view/widgets/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace qinglan {

class Brush {
public:
    // `screen`: the pixels the renderer draws into, where the brush may blend them itself (their textures keeping
    // their pixels); none for a window.
    Brush(SDL_Renderer* renderer, Textures& textures, SDL_Surface* screen = nullptr);
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;
    ~Brush();

    void Draw(const DrawList& list);

    // The textures that a kept ground was drawn with, which are to stay while it is kept: it is drawn anew from them
    // as soon as the view changes.
    const std::vector<SDL_Texture*>& held() const { return _held; }

private:
    // The ground as drawn for one list of its commands. A still view shows one of a few grounds, as its water's
    // frames come round, so each is kept for as long as frames show it.
    struct KeptGround {
        Color background;
        std::vector<DrawCommand> commands;
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Texture*> drawnWith;
        double lastShown = 0;
    };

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
    void Blit(const Texture& texture, const SDL_Rect& from, const SDL_FRect& to);
    void Draw(std::span<const DrawCommand> commands);
    bool DrawKeptGround(const DrawList& list);
    KeptGround* GroundFor(const DrawList& list);
    void MakeGround(KeptGround& kept, const DrawList& list);
    bool MendGround(KeptGround& kept, const KeptGround& like, const DrawList& list);
    void DropGrounds(double shownBefore, int width, int height);
    void HoldWhatGroundsUse();
    void Using(SDL_Texture* texture);

    SDL_Renderer* _renderer;
    Textures& _textures;
    SDL_Surface* _screen;
    std::vector<SDL_Rect> _clips;
    bool _inSoftware = false;
    std::vector<KeptGround> _grounds;  // the last shown first
    std::vector<SDL_Texture*> _held;
    std::vector<SDL_Texture*>* _drawingWith = nullptr;  // while a ground is made: what it is made of
};

}  // namespace qinglan
