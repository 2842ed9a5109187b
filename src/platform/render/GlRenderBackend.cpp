/*
 * Draws frames with OpenGL into an offscreen image that is later copied to the window. RenderFrame
 * frees dead mesh buffers, compares the scene with the last one, and either restores a kept copy
 * or uploads the instances, renders the shadow map and then draws each view. DrawScreen lays the
 * panels over that image, Present copies it to the window and ReadFrame reads it back. Initialise
 * must succeed first and Release ends GL work, both with the context current; the `live` flag
 * guards the calls between them.
 */
#include "platform/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/render/FrameContent.h"
#include "platform/render/GlLink.h"
#include "platform/render/GlLitPrograms.h"
#include "platform/render/GlShaders.h"

namespace narik {

namespace {

constexpr int kShadowMapSize = 2048;           // until a frame asks for another size
constexpr GLuint kInstanceColorAttribute = 3;  // the lit shader's aInstanceColor

// Vertex as laid out in the GPU buffer: 12 bytes of position, 12 of normal and 4 of colour. Upload
// passes the offsets 0, 12 and 24 as plain numbers, so a change here must be made there too.
struct GpuVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
};
static_assert(sizeof(GpuVertex) == 28);

// Clamps, then rounds to nearest by adding a half before the cut: 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Buffers of meshes that went away, freed at the start of the next frame (with the context current).
struct DeletionQueue {
    std::vector<GLuint> buffers;
    std::vector<GLuint> arrays;
};

// GL names of one mesh. A mesh may die while no context is current, so the destructor queues the
// names instead of deleting them. The weak pointer lets a mesh outlive the backend: with the queue
// gone, nothing is queued.
struct MeshGpu : MeshGpuData {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::weak_ptr<DeletionQueue> queue;
    ~MeshGpu() override {
        if (auto q = queue.lock()) {
            q->buffers.insert(q->buffers.end(), {vbo, ibo});
            q->arrays.push_back(vao);
        }
    }
};

// Plain textures and render targets share this type and one id space. Only targets own a
// framebuffer and a depth buffer and have `target` set.
struct Texture {
    GLuint texture = 0;
    int width = 0, height = 0;
    TextureFormat format = TextureFormat::RGBA8;
    bool target = false;
    GLuint fbo = 0, depth = 0;
};

void SetColor3(GLint loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }
void SetVec3(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }
void SetMat(GLint loc, const Mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, m.Data()); }

// Placed to the left of a view-projection it negates clip-space y. That also mirrors the winding
// of triangles, which RenderView answers by swapping the front face.
Mat4 FlipY() {
    Mat4 m;
    m.m[1][1] = -1.f;
    return m;
}

}  // namespace

// GL objects and cached state behind the backend, reached only while the context is current.
struct GlRenderBackend::Impl {
    bool gles = false;
    bool live = false;
    // This is the sole shared owner of the queue; meshes hold weak pointers, so replacing it cuts
    // them off.
    std::shared_ptr<DeletionQueue> deletions = std::make_shared<DeletionQueue>();

    GlLitPrograms lit;
    GLuint shadowProgram = 0, line = 0, screen = 0, solidScreen = 0;
    GLint shadowViewProjLoc = -1;
    // The sky with and without the night's stars.
    struct SkyProgram {
        GLuint id = 0;
        GLint invViewProj, cameraPos, sky, horizon, ground, sunDir, sunColor, flipY;
    };
    SkyProgram sky, starrySky;
    GLint lineViewProj = -1;
    GLint screenProjection = -1, screenTexture = -1, screenAlpha = -1, solidScreenProjection = -1;

    GLuint emptyVao = 0, instanceVbo = 0, lineVao = 0, lineVbo = 0, screenVao = 0, screenVbo = 0;
    std::size_t instanceCapacity = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    // Size the shadow texture has now, compared with the size each frame asks for.
    int shadowMapSize = kShadowMapSize;
    ContentRecord shadowRecord, sceneRecord;
    // Scratch words for the scene's description and then the shadow map's. RenderFrame settles the
    // scene comparison before RenderShadow refills them.
    ContentWords described;
    // Colour and depth that the views and panels are drawn into; the window itself is touched only
    // by Present.
    GLuint frameFbo = 0, frameColor = 0, frameDepth = 0;
    int frameWidth = 0, frameHeight = 0;
    // True once the image holds a drawn picture; reallocating it resets this, and ReadFrame then
    // refuses.
    bool haveFrame = false;
    // The scene without the screen's panels, kept while it stays the same from frame to frame.
    GLuint keptFbo = 0, keptColor = 0;
    bool sceneKept = false;

    std::unordered_map<std::uint32_t, Texture> textures;
    // Starts at 1 because 0 means no texture in a screen run and the screen itself in a view's
    // target.
    std::uint32_t nextId = 1;
    // One white texel, bound for runs without a texture of their own.
    GLuint white = 0;

    // Deletes the GL names of meshes that have died, so it needs the context current. It runs
    // before the scene is compared, because dropping the records afterwards would come too late
    // for that frame.
    void Flush() {
        // A freed mesh's place may go to another: the records no longer say what was drawn.
        if (!deletions->buffers.empty()) {
            ForgetPictures();
            glDeleteBuffers(static_cast<GLsizei>(deletions->buffers.size()), deletions->buffers.data());
        }
        if (!deletions->arrays.empty())
            glDeleteVertexArrays(static_cast<GLsizei>(deletions->arrays.size()), deletions->arrays.data());
        deletions->buffers.clear();
        deletions->arrays.clear();
    }

    // Makes the next frame draw both the shadow map and the scene anew, whatever their
    // descriptions say.
    void ForgetPictures() {
        shadowRecord.Forget();
        sceneRecord.Forget();
        sceneKept = false;
    }

    // Copies one frame-sized colour image into another, pixel for pixel.
    void CopyFrame(GLuint from, GLuint to) const {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        // Just the colour is copied: the kept image has no depth, and DrawScreen clears depth
        // before it uses it.
        glBlitFramebuffer(0, 0, frameWidth, frameHeight, 0, 0, frameWidth, frameHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Saves the frame image before the panels go over it, so that a later still frame can start
    // from the clean scene.
    void KeepScene() {
        if (!keptFbo) {
            glGenFramebuffers(1, &keptFbo);
            glGenTextures(1, &keptColor);
        }
        // No valid copy means that the frame size may have changed since the last one, so the
        // storage is allocated at the present size.
        if (!sceneKept) {
            glBindTexture(GL_TEXTURE_2D, keptColor);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frameWidth, frameHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            glBindFramebuffer(GL_FRAMEBUFFER, keptFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, keptColor, 0);
        }
        CopyFrame(frameFbo, keptFbo);
        sceneKept = true;
    }

    // Makes the frame image match the given size, doing nothing when it does already. New storage
    // has undefined contents, so the drawn and kept flags are both cleared.
    void EnsureFrame(int w, int h) {
        // A minimised window may report 0; at least one pixel keeps the framebuffer valid.
        w = std::max(w, 1);
        h = std::max(h, 1);
        if (frameFbo && w == frameWidth && h == frameHeight) return;
        if (!frameFbo) {
            glGenFramebuffers(1, &frameFbo);
            glGenTextures(1, &frameColor);
            glGenRenderbuffers(1, &frameDepth);
        }
        glBindTexture(GL_TEXTURE_2D, frameColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindRenderbuffer(GL_RENDERBUFFER, frameDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frameDepth);
        frameWidth = w;
        frameHeight = h;
        haveFrame = false;
        sceneKept = false;
    }

    // Serves both creation and resizing: GL names are made only where missing, then the storage is
    // replaced, so a resized target keeps its texture name. The target's framebuffer is left
    // bound.
    void AllocateTarget(Texture& t, int w, int h) {
        t.width = std::max(w, 1);
        t.height = std::max(h, 1);
        if (!t.texture) glGenTextures(1, &t.texture);
        if (!t.fbo) glGenFramebuffers(1, &t.fbo);
        if (!t.depth) glGenRenderbuffers(1, &t.depth);
        glBindTexture(GL_TEXTURE_2D, t.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        t.target = true;
    }

    // Points the bound vertex array at one draw's slice of the shared instance buffer, so the
    // mesh's array must be bound first. The byte offset does the work of a base instance, which
    // glDrawElementsInstanced has no argument for.
    void SetInstanceAttributes(std::uint32_t firstInstance, bool colored) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const std::uintptr_t first = static_cast<std::uintptr_t>(firstInstance) * sizeof(InstanceData);
        // A matrix fills four attributes of four floats, locations 4 to 7. Each starts 16 bytes
        // after the one before, so k = 2 reads from byte 32 of the model matrix.
        for (GLuint k = 0; k < 4; ++k) {
            glEnableVertexAttribArray(4 + k);
            glVertexAttribPointer(
                4 + k, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                reinterpret_cast<const void*>(first + offsetof(InstanceData, model) + k * 16));
            // A divisor of 1 steps the value once per instance rather than once per vertex.
            glVertexAttribDivisor(4 + k, 1);
        }
        if (!colored) {
            // White everywhere: one constant, not a value fetched for every vertex.
            glDisableVertexAttribArray(kInstanceColorAttribute);
            // This constant belongs to the context, not to the vertex array, so it is set on each
            // uncoloured draw.
            glVertexAttrib4f(kInstanceColorAttribute, 1.f, 1.f, 1.f, 1.f);
            return;
        }
        glEnableVertexAttribArray(kInstanceColorAttribute);
        glVertexAttribPointer(kInstanceColorAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(first + offsetof(InstanceData, color)));
        glVertexAttribDivisor(kInstanceColorAttribute, 1);
    }

    // Returns the mesh's buffers, creating them on first use and refilling them when the mesh's
    // version has moved on. Editing a mesh without a new version leaves the old data on the GPU.
    MeshGpu& Upload(const Mesh& mesh) {
        auto* gpu = static_cast<MeshGpu*>(mesh.gpu());
        if (!gpu) {
            auto fresh = std::make_unique<MeshGpu>();
            gpu = fresh.get();
            gpu->queue = deletions;
            glGenVertexArrays(1, &gpu->vao);
            glGenBuffers(1, &gpu->vbo);
            glGenBuffers(1, &gpu->ibo);
            // The mesh takes ownership here; `gpu` still points at the same object.
            mesh.SetGpu(std::move(fresh));
            // The complement differs from the version in every bit, so the upload below is sure to
            // run for a new mesh.
            gpu->uploadedVersion = ~mesh.version();
        }
        if (gpu->uploadedVersion != mesh.version()) {
            std::vector<GpuVertex> verts(mesh.vertexCount());
            for (std::size_t i = 0; i < verts.size(); ++i) {
                const Vec3& p = mesh.positions[i];
                // Missing normals count as straight up and missing colours as white, so the short
                // arrays are never read past their end.
                const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3::Up();
                const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
                verts[i] = {
                    {p.x, p.y, p.z}, {n.x, n.y, n.z}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
            }
            glBindVertexArray(gpu->vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)),
                         verts.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                                  reinterpret_cast<const void*>(0));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                                  reinterpret_cast<const void*>(12));
            glEnableVertexAttribArray(2);
            // Normalised bytes reach the shader as 0 to 1, undoing the scaling in ToByte.
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                                  reinterpret_cast<const void*>(24));
            // The index buffer binding is stored in the vertex array, so it has to happen while
            // the mesh's array is bound; Draw then binds just the array.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                         mesh.indices.data(), GL_STATIC_DRAW);
            gpu->uploadedVersion = mesh.version();
        }
        return *gpu;
    }

    // Draws one index range for a run of instances with whatever program is bound. The instance
    // pointers are set on every draw because items sharing a mesh also share its vertex array.
    void Draw(const DrawItem& d) {
        MeshGpu& gpu = Upload(*d.mesh);
        glBindVertexArray(gpu.vao);
        SetInstanceAttributes(d.firstInstance, d.colored);
        // The index start is a byte offset, four bytes an index: firstIndex 300 becomes 1200.
        glDrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(d.range.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(d.range.firstIndex) * 4),
            static_cast<GLsizei>(d.instanceCount));
    }

    void DrawSky(const LightingData& L, const ViewData& v) {
        // Drawn after the opaque scene at the far plane, so only the pixels nothing covers pay for it.
        const float dark = std::clamp(
            1.f - (L.skyColor.r * 0.3f + L.skyColor.g * 0.5f + L.skyColor.b * 0.2f) * 5.f, 0.f, 1.f);
        // Stars come in when the sky's weighted brightness falls below 0.2. A sky of (0.1, 0.1,
        // 0.2) weighs 0.12, so dark is 0.4 and the starry program runs; at 0.2 or more dark is 0
        // and the cheaper one does.
        const SkyProgram& p = dark > 0.f ? starrySky : sky;
        glEnable(GL_DEPTH_TEST);
        // The cleared depth equals the far plane, so a strict less-than would reject the sky
        // everywhere.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glUseProgram(p.id);
        // The matrix is the unflipped one; the flip reaches the shader separately through flipY.
        SetMat(p.invViewProj, v.viewProjection.Inverse());
        SetVec3(p.cameraPos, v.cameraPosition);
        SetColor3(p.sky, L.skyColor);
        SetColor3(p.horizon, L.horizonColor);
        SetColor3(p.ground, L.groundColor);
        SetVec3(p.sunDir, L.sunDirection);
        SetColor3(p.sunColor, L.sunColor);
        glUniform1f(p.flipY, v.flipY ? -1.f : 1.f);
        // The triangle has no vertex attributes, but a core profile still wants a vertex array
        // bound to draw.
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // Depth writes and the strict test come back for the passes after the sky.
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }

    // Draws one run of panel triangles under its clip rectangle. A clip without width or height
    // means no clipping, not an empty area.
    void DrawScreenRun(const LayeredRun& run) const {
        if (run.clip.width > 0.f && run.clip.height > 0.f) {
            glEnable(GL_SCISSOR_TEST);
            // Clips count y down from the top while GL counts up from the bottom: in a frame 720
            // high, y 100 with height 50 starts at 720 - 100 - 50 = 570.
            glScissor(static_cast<GLint>(run.clip.x),
                      static_cast<GLint>(static_cast<float>(frameHeight) - run.clip.y - run.clip.height),
                      static_cast<GLsizei>(run.clip.width), static_cast<GLsizei>(run.clip.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.firstVertex),
                     static_cast<GLsizei>(run.vertexCount));
    }

    // Replaces the storage in place; the texture keeps its filter and comparison settings and
    // stays attached to its framebuffer. The old depths are lost, so the caller must forget the
    // shadow record.
    void ResizeShadowMap(int size) {
        shadowMapSize = size;
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    }

    // Brings the shadow map up to date, drawing only when its description has changed. A camera
    // moving through a scene whose casters and shadow view stay put can thus reuse the map.
    void RenderShadow(const FrameData& frame) {
        if (!frame.shadow.enabled) return;  // nothing samples the map then
        if (frame.shadow.mapSize != shadowMapSize) {
            ResizeShadowMap(frame.shadow.mapSize);
            shadowRecord.Forget();
        }
        DescribeShadowMap(frame, described);
        if (!shadowRecord.Changed(described)) return;  // it holds this frame's shadows already
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowMapSize, shadowMapSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(shadowProgram);
        SetMat(shadowViewProjLoc, frame.shadow.viewProjection);
        // Only the faces turned to the sun: on a closed solid they are the nearest to it anyway, so
        // the map is the same, and the faces turned away are not set up at all.
        glFrontFace(GL_CW);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths a little away from the sun, so that lit surfaces do not shadow
        // themselves through rounding.
        glPolygonOffset(1.5f, 3.f);
        for (const DrawItem& d : frame.shadow.casters) Draw(d);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Draws one view into the frame or a render target. Opaque items come first and fill the
    // depth, then the sky takes the uncovered pixels, then transparent items and lines blend over
    // both.
    void RenderView(const FrameData& frame, const ViewData& v) {
        GLuint fbo = frameFbo;
        int w = v.width, h = v.height;
        if (v.target) {
            auto it = textures.find(v.target);
            // A view whose target has been destroyed, or whose id names a plain texture, is
            // skipped.
            if (it == textures.end() || !it->second.target) return;
            fbo = it->second.fbo;
            w = it->second.width;
            h = it->second.height;
        } else {
            // Screen views cover the whole frame image, whatever size the view itself carries.
            w = frameWidth;
            h = frameHeight;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, w, h);
        // glClear obeys the depth mask and the scissor, so both must be reset before it.
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        const LightingData& L = frame.lighting;
        // A skybox view clears to the horizon colour, which remains wherever no sky is drawn.
        Color clear = v.clear == CameraClear::Skybox ? L.horizonColor : v.background;
        glClearColor(clear.r, clear.g, clear.b, 1.f);
        // A depth-only view keeps the colours of the views drawn before it, so the order of the
        // views matters.
        glClear(v.clear == CameraClear::DepthOnly ? GL_DEPTH_BUFFER_BIT
                                                  : (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
        Mat4 viewProj = v.flipY ? FlipY() * v.viewProjection : v.viewProjection;
        // The flip reverses the winding on screen; without this swap the visible faces would be
        // culled.
        glFrontFace(v.flipY ? GL_CCW : GL_CW);
        glCullFace(GL_BACK);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        // Takes the flipped matrix, and offers the shadow map only when the frame has shadows
        // enabled.
        lit.BeginView(frame, v, viewProj, shadowTexture, frame.shadow.enabled);
        for (const DrawItem& d : v.opaque) {
            lit.Use(*d.material, d.inShadowMap);
            Draw(d);
        }
        if (v.drawSky) DrawSky(L, v);
        if (!v.transparent.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are tested against the depth but do not write it, so they do
            // not hide one another. They blend in list order.
            glDepthMask(GL_FALSE);
            for (const DrawItem& d : v.transparent) {
                lit.Use(*d.material, d.inShadowMap);
                Draw(d);
            }
            glDepthMask(GL_TRUE);
        }
        if (!v.lineTriangles.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            // Line triangles may face either way, so culling is off for them.
            glDisable(GL_CULL_FACE);
            glUseProgram(line);
            SetMat(lineViewProj, viewProj);
            glBindVertexArray(lineVao);
            glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
            // The buffer is filled anew for each view; lineVao already records its layout.
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(v.lineTriangles.size() * sizeof(LineVertex)),
                         v.lineTriangles.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.lineTriangles.size()));
            glDepthMask(GL_TRUE);
        }
        // Leaves blending off and culling on, since a double-sided material or the lines may have
        // changed them.
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        if (!v.target) haveFrame = true;
    }
};

// Makes no GL calls, so it may run before a context exists; Initialise does the GL work.
GlRenderBackend::GlRenderBackend(bool gles) : impl_(std::make_unique<Impl>()) { impl_->gles = gles; }

GlRenderBackend::~GlRenderBackend() = default;

// Compiles the programs and creates the shared buffers, the shadow map and the white texel. Any
// failure returns false with the reason in `error`, and `live` stays false, so the drawing calls
// do nothing.
bool GlRenderBackend::Initialise(std::string& error) {
    Impl& I = *impl_;
    const bool es = I.gles;
    if (!I.lit.Initialise(es, error)) return false;
    I.shadowProgram = glshaders::Link(glshaders::kShadowVertex, glshaders::kShadowFragment, es, error);
    // The comma expression sets the message first and then returns false; the same form is used
    // for the failures below.
    if (!I.shadowProgram) return error = "shadow shader: " + error, false;
    auto L = [&](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
    // Builds the same sky source twice, the second time with STARS defined, and looks up the
    // locations for each since they may differ between programs.
    for (bool stars : {false, true}) {
        Impl::SkyProgram& p = stars ? I.starrySky : I.sky;
        p.id = glshaders::Link(glshaders::kSkyVertex, glshaders::kSkyFragment, es, error,
                               stars ? "#define STARS 1\n" : "");
        if (!p.id) return error = "sky shader: " + error, false;
        p.invViewProj = L(p.id, "uInvViewProj");
        p.cameraPos = L(p.id, "uCameraPos");
        p.sky = L(p.id, "uSky");
        p.horizon = L(p.id, "uHorizon");
        p.ground = L(p.id, "uGround");
        p.sunDir = L(p.id, "uSunDir");
        p.sunColor = L(p.id, "uSunColor");
        p.flipY = L(p.id, "uFlipY");
    }
    I.line = glshaders::Link(glshaders::kLineVertex, glshaders::kLineFragment, es, error);
    if (!I.line) return error = "line shader: " + error, false;
    I.screen = glshaders::Link(glshaders::kScreenVertex, glshaders::kScreenFragment, es, error);
    if (!I.screen) return error = "screen shader: " + error, false;
    I.solidScreen =
        glshaders::Link(glshaders::kScreenVertex, glshaders::kScreenFragment, es, error, "#define SOLID 1\n");
    if (!I.solidScreen) return error = "solid screen shader: " + error, false;
    I.solidScreenProjection = L(I.solidScreen, "uProjection");
    I.shadowViewProjLoc = L(I.shadowProgram, "uViewProj");
    I.lineViewProj = L(I.line, "uViewProj");
    I.screenProjection = L(I.screen, "uProjection");
    I.screenTexture = L(I.screen, "uTexture");
    I.screenAlpha = L(I.screen, "uAlphaTexture");

    glGenVertexArrays(1, &I.emptyVao);
    glGenBuffers(1, &I.instanceVbo);

    glGenVertexArrays(1, &I.lineVao);
    glGenBuffers(1, &I.lineVbo);
    // The vertex array remembers the buffer and layout given here. Later frames replace just the
    // buffer's contents, so lineVbo must stay the same object.
    glBindVertexArray(I.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, I.lineVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, color)));

    glGenVertexArrays(1, &I.screenVao);
    glGenBuffers(1, &I.screenVbo);
    // The same arrangement for the panels: position, texture coordinates and colour of
    // LayeredVertex at locations 0, 1 and 2.
    glBindVertexArray(I.screenVao);
    glBindBuffer(GL_ARRAY_BUFFER, I.screenVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LayeredVertex),
                          reinterpret_cast<const void*>(offsetof(LayeredVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(LayeredVertex),
                          reinterpret_cast<const void*>(offsetof(LayeredVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(LayeredVertex),
                          reinterpret_cast<const void*>(offsetof(LayeredVertex, color)));
    glBindVertexArray(0);

    glGenTextures(1, &I.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, I.shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling compares a given depth with the stored one instead of returning it; with linear
    // filtering that can soften shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &I.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, I.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, I.shadowTexture, 0);
    GLenum none = GL_NONE;
    // The framebuffer has depth alone, so drawing and reading colour are switched off for it.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return error = "shadow map framebuffer incomplete", false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &I.white);
    glBindTexture(GL_TEXTURE_2D, I.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Set last, when everything the drawing calls rely on exists.
    I.live = true;
    return true;
}

// Deletes the backend's GL objects, so the context must still be current. Without a finished
// Initialise, or on a second call, it returns at once.
void GlRenderBackend::Release() {
    Impl& I = *impl_;
    if (!I.live) return;
    // Frees the queued mesh buffers first, while the queue that names them is still in place.
    I.Flush();
    for (auto& [id, t] : I.textures) {
        glDeleteTextures(1, &t.texture);
        // Plain textures have no framebuffer or depth buffer to delete.
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    I.textures.clear();
    I.lit.Release();
    I.ForgetPictures();
    if (I.keptFbo) {
        glDeleteFramebuffers(1, &I.keptFbo);
        glDeleteTextures(1, &I.keptColor);
        I.keptFbo = I.keptColor = 0;
    }
    GLuint programs[] = {I.shadowProgram, I.sky.id, I.starrySky.id, I.line, I.screen, I.solidScreen};
    for (GLuint p : programs) glDeleteProgram(p);
    GLuint buffers[] = {I.instanceVbo, I.lineVbo, I.screenVbo};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {I.emptyVao, I.lineVao, I.screenVao};
    glDeleteVertexArrays(3, arrays);
    glDeleteFramebuffers(1, &I.shadowFbo);
    glDeleteTextures(1, &I.shadowTexture);
    if (I.frameFbo) {
        glDeleteFramebuffers(1, &I.frameFbo);
        glDeleteTextures(1, &I.frameColor);
        glDeleteRenderbuffers(1, &I.frameDepth);
    }
    glDeleteTextures(1, &I.white);
    // Meshes still holding buffers must not queue them any more.
    I.deletions = std::make_shared<DeletionQueue>();
    I.live = false;
}

// True between a successful Initialise and Release.
bool GlRenderBackend::drawsFrames() const { return impl_->live; }

// Hands out a fresh id even when the backend is not live, so callers get a handle with its size
// though nothing is stored under it. Null pixels allocate the texture with undefined contents.
TextureHandle GlRenderBackend::CreateTexture(int width, int height, TextureFormat format,
                                             const std::uint8_t* pixels, bool smooth) {
    Impl& I = *impl_;
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::uint32_t id = I.nextId++;
    if (!I.live) return {id, width, height};
    Texture t;
    t.width = width;
    t.height = height;
    t.format = format;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // Rows are tightly packed: a one-byte texture 5 wide has 5 bytes a row, where GL's default
    // alignment of 4 would step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == TextureFormat::R8)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // No mipmaps are made, so the minifying filter must be one that needs none.
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    I.textures[id] = t;
    return {id, width, height};
}

// Replaces a rectangle of a plain texture with tightly packed pixels in the texture's own format.
// A rectangle reaching past an edge is dropped whole: x 60 with width 8 does not fit a texture 64
// wide.
void GlRenderBackend::UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                                    const std::uint8_t* pixels) {
    Impl& I = *impl_;
    if (!I.live || !pixels) return;
    auto it = I.textures.find(texture.id);
    if (it == I.textures.end() || it->second.target) return;
    Texture& t = it->second;
    // Clip to the texture; a region outside it is a no-op.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > t.width || y + height > t.height) {
        Log::Warning("UpdateTexture: region outside the texture ignored");
        return;
    }
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, t.format == TextureFormat::R8 ? GL_RED : GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels);
}

// Works for render targets too, as they share the map; an unknown id is ignored.
void GlRenderBackend::DestroyTexture(TextureHandle texture) {
    Impl& I = *impl_;
    auto it = I.textures.find(texture.id);
    if (it == I.textures.end()) return;
    if (I.live) {
        glDeleteTextures(1, &it->second.texture);
        if (it->second.fbo) glDeleteFramebuffers(1, &it->second.fbo);
        if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
    }
    I.textures.erase(it);
}

// The id doubles as a texture id, so a screen run can show what a view drew into the target.
std::uint32_t GlRenderBackend::CreateRenderTarget(int width, int height) {
    Impl& I = *impl_;
    std::uint32_t id = I.nextId++;
    if (!I.live) return id;
    Texture& t = I.textures[id];
    I.AllocateTarget(t, width, height);
    // AllocateTarget leaves the new framebuffer bound; this puts the default one back.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return id;
}

// Keeps the id and the GL names, so handles to the target stay good. Ids of plain textures are
// ignored.
void GlRenderBackend::ResizeRenderTarget(std::uint32_t id, int width, int height) {
    Impl& I = *impl_;
    if (!I.live) return;
    auto it = I.textures.find(id);
    if (it == I.textures.end() || !it->second.target) return;
    I.AllocateTarget(it->second, width, height);
}

// Draws the scene or restores it. With an unchanging scene the first frame draws, the second draws
// and keeps a copy, and from the third on the copy is put back.
void GlRenderBackend::RenderFrame(const FrameData& frame, int screenWidth, int screenHeight) {
    Impl& I = *impl_;
    if (!I.live) return;
    // Comes before the comparison, so a new mesh at a freed mesh's place cannot pass for the old
    // one.
    I.Flush();
    I.EnsureFrame(screenWidth, screenHeight);
    // The same scene as the last frame's: the kept copy is the picture, render targets included.
    DescribeScene(frame, I.described);
    // Changed also records this frame, so it must be called once per frame, even when no copy is
    // held.
    const bool still = !I.sceneRecord.Changed(I.described);
    if (still && I.sceneKept) {
        I.CopyFrame(I.keptFbo, I.frameFbo);
        I.haveFrame = true;
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, I.instanceVbo);
    const std::size_t bytes = frame.instances.size() * sizeof(InstanceData);
    if (bytes > I.instanceCapacity) {
        // At least doubles the room, so a slowly growing scene does not reallocate each frame:
        // from 1000 bytes, a need of 1100 gives 2000.
        I.instanceCapacity = std::max(bytes, I.instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(I.instanceCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Asking for the same size with no data lets the driver hand out fresh storage instead of
        // waiting for draws still reading the old.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(I.instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), frame.instances.data());
    // Comes after the instance upload it draws from and before the views that sample the map.
    I.RenderShadow(frame);
    bool screenDrawn = false;
    for (const ViewData& v : frame.views) {
        I.RenderView(frame, v);
        // Target 0 is the screen; views into render targets do not count as filling it.
        screenDrawn |= v.target == 0;
    }
    if (!screenDrawn) {
        // No camera on the screen: show the background rather than an old frame.
        glBindFramebuffer(GL_FRAMEBUFFER, I.frameFbo);
        glViewport(0, 0, I.frameWidth, I.frameHeight);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        I.haveFrame = true;
    }
    // Unbound so that later buffer calls cannot alter the last mesh's vertex array.
    glBindVertexArray(0);
    // Kept only once a scene holds still, so a moving one pays for no copies.
    if (still)
        I.KeepScene();
    else
        I.sceneKept = false;
}

// Draws the panels over the scene: solid runs first, writing depth, then blended ones tested
// against it. The size should match RenderFrame's, since another size reallocates the image and
// loses the scene.
void GlRenderBackend::DrawScreen(const ScreenLayers& layers, int screenWidth, int screenHeight) {
    Impl& I = *impl_;
    if (!I.live || layers.vertices().empty()) return;
    I.EnsureFrame(screenWidth, screenHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, I.frameFbo);
    glViewport(0, 0, I.frameWidth, I.frameHeight);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The scene's depth is spent; the screen's layers start behind everything.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Maps pixels to clip space with y 0 at the top, the same convention as the runs' clip
    // rectangles.
    const Mat4 projection =
        Mat4::Ortho2D(0.f, static_cast<float>(I.frameWidth), static_cast<float>(I.frameHeight), 0.f);
    glBindVertexArray(I.screenVao);
    glBindBuffer(GL_ARRAY_BUFFER, I.screenVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(layers.vertices().size() * sizeof(LayeredVertex)),
                 layers.vertices().data(), GL_STREAM_DRAW);
    glUseProgram(I.solidScreen);
    SetMat(I.solidScreenProjection, projection);
    // Solid runs write depth, so solid pixels lying behind one already drawn are rejected.
    for (const LayeredRun& run : layers.solid()) I.DrawScreenRun(run);
    // Blended runs still hide behind solid ones but leave the depth alone, so they mix in list
    // order.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque image stays opaque: alpha 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(I.screen);
    SetMat(I.screenProjection, projection);
    glUniform1i(I.screenTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    for (const LayeredRun& run : layers.blended()) {
        GLuint tex = I.white;
        // Id 0, or a texture destroyed since the run was made, falls back to the white texel.
        if (run.texture.id != 0)
            if (auto it = I.textures.find(run.texture.id); it != I.textures.end()) tex = it->second.texture;
        glBindTexture(GL_TEXTURE_2D, tex);
        glUniform1f(I.screenAlpha, run.alphaTexture ? 1.f : 0.f);
        I.DrawScreenRun(run);
    }
    // A scissor left on would also cut the next blit or clear.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Copies the frame image to the window's framebuffer, stretching it when the sizes differ. It does
// nothing before the first frame image exists.
void GlRenderBackend::Present(int drawableWidth, int drawableHeight) {
    Impl& I = *impl_;
    if (!I.live || !I.frameFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, I.frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Pixel for pixel when the window is the frame's size: a plain copy, no filtering to pay for.
    const bool same = drawableWidth == I.frameWidth && drawableHeight == I.frameHeight;
    glBlitFramebuffer(0, 0, I.frameWidth, I.frameHeight, 0, 0, drawableWidth, drawableHeight,
                      GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads the picture back as tightly packed RGBA, top row first. It returns false, leaving the
// outputs alone, when no picture has been drawn since the image was last allocated.
bool GlRenderBackend::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    Impl& I = *impl_;
    if (!I.live || !I.frameFbo || !I.haveFrame) return false;
    width = I.frameWidth;
    height = I.frameHeight;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, I.frameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL gives the bottom row first, so the rows are reversed: with height 3, row 0 comes from raw
    // row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * row,
                    raw.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    // Forces every pixel opaque, as blending and clears may leave other alpha values in the image.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace narik
