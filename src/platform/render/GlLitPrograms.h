#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/RenderFrame.h"

namespace narik {

// The lit surface shader in the variants a frame needs, each compiled on first use: with or
// without sun shadows, rain on the ground, fog, and room for 0, 2, 4 or 8 local lights, or unlit.
// A software renderer pays for every instruction of a program on every pixel, branches or not,
// so a frame without rain, shadows or lamps must not run their code.
class GlLitPrograms {
  public:
    GlLitPrograms();
    ~GlLitPrograms();
    GlLitPrograms(const GlLitPrograms&) = delete;
    GlLitPrograms& operator=(const GlLitPrograms&) = delete;

    // Compiles the fullest variant, so a driver that cannot run the shader is found at start-up.
    bool Initialise(bool gles, std::string& error);
    void Release();

    // What the view needs of every lit surface in it; the material adds its own part in Use.
    struct ViewFeatures {
        bool shadows = false;
        bool wet = false;
        bool fog = false;
        bool exponentialFog = false;
        int localLights = 0;
        int spotLights = 0;  // of those
    };
    static ViewFeatures FeaturesFor(const LightingData& lighting, const ViewData& view, bool shadowsDrawn);

    // Starts a view: its uniforms go to each program as it is first used in it.
    void BeginView(const FrameData& frame, const ViewData& view, const Mat4& viewProjection,
                   unsigned shadowTexture, bool shadowsDrawn);
    // Binds the program for this material in the current view and sets the material's values;
    // `inShadowMap` false for a draw wholly outside the sun's shadow map, which then skips it.
    void Use(const Material& material, bool inShadowMap);

    std::size_t compiledVariants() const { return programs_.size(); }

  private:
    struct Program;
    static std::uint32_t Key(const ViewFeatures& f, bool unlit, bool twoSided);
    Program* Get(std::uint32_t key);
    void SetViewUniforms(Program& p);

    bool gles_ = false;
    std::string error_;
    std::unordered_map<std::uint32_t, std::unique_ptr<Program>> programs_;
    // The current view.
    const FrameData* frame_ = nullptr;
    const ViewData* view_ = nullptr;
    Mat4 viewProjection_;
    unsigned shadowTexture_ = 0;
    ViewFeatures features_;
    unsigned viewSerial_ = 0;
    Program* current_ = nullptr;
    const Material* currentMaterial_ = nullptr;
};

}  // namespace narik
