#pragma once

#include <string>

namespace narik::glshaders {

// Shader sources written once for desktop GL 3.3 core and GLSL ES 3.00: the first line is chosen
// by WithVersion, the rest is common. `defines` ("#define NAME VALUE" lines) picks a variant.
std::string WithVersion(const char* body, bool gles, const std::string& defines = {});

// Put after the variant's defines, before either stage of the lit shader: what both stages share.
extern const char* const kLitCommon;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kScreenVertex;
extern const char* const kScreenFragment;

}  // namespace narik::glshaders
