// The renderer's two shaders. Their HLSL source texts are kept here and compiled when the
// renderer starts (not at build time): glslang's HLSL front end turns each into SPIR-V for SDL's
// Vulkan driver. The texture and its sampler become one combined image sampler (set 2,
// binding 0 for fragment samplers, as SDL lays out SPIR-V resources) and the uniform block goes
// to set 3, binding 0.
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>

#include <cstdio>
#include <vector>

#include "render/gpu/gpu_local.h"

namespace gpu {

// Position (already in clip space), texture coordinates and colour pass through; the last two
// are interpolated at the centroid, so multisampled edges never sample outside the triangle.
const char *const VertexSource = R"(
struct VIn {
    [[vk::location(0)]] float4 pos : TEXCOORD0;
    [[vk::location(1)]] float2 uv : TEXCOORD1;
    [[vk::location(2)]] float4 col : TEXCOORD2;
};
struct VOut {
    float4 pos : SV_Position;
    centroid float2 uv : TEXCOORD0;
    centroid float4 col : TEXCOORD1;
};
VOut main(VIn i)
{
    VOut o;
    o.pos = i.pos;
    o.uv = i.uv;
    o.col = i.col;
    return o;
}
)";

// Mode above 3.5: the texel with alpha 1 (the base picture). Otherwise the vertex colour, times
// twice the texel when textured (128 leaves the texel as it is): mode 1 draws every texel that
// is not transparent, mode 2 only the opaque ones, mode 3 only the half-transparent ones.
const char *const FragmentSource = R"(
Texture2D Tex : register(t0, space2);
SamplerState Smp : register(s0, space2);
cbuffer Draw : register(b0, space3) { float Alpha; float Mode; float Pad0; float Pad1; };
float4 main(float4 pos : SV_Position, centroid float2 uv : TEXCOORD0, centroid float4 col : TEXCOORD1) : SV_Target0
{
    if (Mode > 3.5)
        return float4(Tex.Sample(Smp, uv).rgb, 1.0);
    float4 c = col;
    if (Mode > 0.5) {
        float4 t = Tex.Sample(Smp, uv);
        if (t.a < 0.25)
            discard;
        if (Mode > 1.5 && Mode < 2.5 && t.a < 0.75)
            discard;
        if (Mode > 2.5 && t.a > 0.75)
            discard;
        c = saturate(c * t * 2.0);
    }
    return float4(c.rgb, Alpha);
}
)";

namespace {

bool CompilerReady;

// HLSL text to SPIR-V words; on failure the compiler's message, or "failed".
bool compile(const char *source, EShLanguage stage, std::vector<uint32_t> *spirv, std::string *error)
{
    glslang::TShader shader(stage);
    shader.setStrings(&source, 1);
    shader.setEntryPoint("main");
    shader.setSourceEntryPoint("main");
    shader.setEnvInput(glslang::EShSourceHlsl, stage, glslang::EShClientVulkan, 100);
    shader.setEnvClient(glslang::EShClientVulkan, glslang::EShTargetVulkan_1_0);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    shader.setTextureSamplerTransformMode(EShTexSampTransUpgradeTextureRemoveSampler);
    EShMessages messages = (EShMessages)(EShMsgReadHlsl | EShMsgSpvRules | EShMsgVulkanRules);
    if (!shader.parse(GetDefaultResources(), 100, false, messages)) {
        *error = shader.getInfoLog();
        return false;
    }
    glslang::TProgram program;
    program.addShader(&shader);
    if (!program.link(messages) || !program.getIntermediate(stage)) {
        *error = program.getInfoLog();
        return false;
    }
    glslang::GlslangToSpv(*program.getIntermediate(stage), *spirv);
    return !spirv->empty();
}

} // namespace

SDL_GPUShader *make_shader(const char *source, SDL_GPUShaderStage stage, uint32_t samplers, uint32_t uniforms)
{
    if (!CompilerReady) {
        if (!glslang::InitializeProcess()) {
            std::fprintf(stderr, "No HLSL compiler (glslang)\n");
            return nullptr; // the next call tries again
        }
        CompilerReady = true; // it stays for the rest of the run
    }
    std::vector<uint32_t> spirv;
    std::string error;
    EShLanguage language = stage == SDL_GPU_SHADERSTAGE_VERTEX ? EShLangVertex : EShLangFragment;
    if (!compile(source, language, &spirv, &error)) {
        std::fprintf(stderr, "Shader: %s\n", error.empty() ? "failed" : error.c_str());
        return nullptr;
    }
    SDL_GPUShaderCreateInfo info{};
    info.code_size = spirv.size() * sizeof(uint32_t);
    info.code = (const Uint8 *)spirv.data();
    info.entrypoint = "main";
    info.format = SDL_GPU_SHADERFORMAT_SPIRV;
    info.stage = stage;
    info.num_samplers = samplers;
    info.num_uniform_buffers = uniforms;
    SDL_GPUShader *shader = SDL_CreateGPUShader(Device, &info);
    if (!shader)
        std::fprintf(stderr, "SDL_CreateGPUShader: %s\n", SDL_GetError());
    return shader;
}

} // namespace gpu
