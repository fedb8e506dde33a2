#include "d3d9/shader_program.h"

#include <vector>

#include "d3d9/vertex_layout.h"
#include "trace/moments.h"

namespace d3d9 {

namespace {

const char* const kGlslTypes[] = {"float", "vec2", "vec3", "vec4"};
const char* const kSwizzles[] = {".x", ".xy", ".xyz", ""};

std::string VertexShaderFeeding(const CompiledPixelShader& shader) {
    std::string text =
        "#version 330 core\n"
        "uniform vec2 fw_targetSize;\n";
    text += "layout(location = " + std::to_string(AttributeLocation(D3DDECLUSAGE_POSITIONT, 0)) +
            ") in vec4 fw_positionT;\n";
    for (uint32_t set = 0; set < kColorSets; ++set)
        text += "layout(location = " + std::to_string(AttributeLocation(D3DDECLUSAGE_COLOR, BYTE(set))) +
                ") in vec4 fw_color" + std::to_string(set) + ";\n";
    for (uint32_t set = 0; set < kTexcoordSets; ++set)
        text += "layout(location = " + std::to_string(AttributeLocation(D3DDECLUSAGE_TEXCOORD, BYTE(set))) +
                ") in vec4 fw_texcoord" + std::to_string(set) + ";\n";
    for (const PixelShaderInput& input : shader.inputs)
        text += std::string("out ") + kGlslTypes[input.components - 1] + " " + InputVariableName(input) + ";\n";
    // Direct3D 9 centres pixels on integer coordinates, GL half a pixel further on. Moving by slightly less
    // than half a pixel also keeps Direct3D's top-left rule for edges that run through pixel centres.
    text +=
        "void main() {\n"
        "    vec2 pixel = fw_positionT.xy + vec2(63.0 / 128.0);\n"
        "    vec2 ndc = vec2(pixel.x / fw_targetSize.x * 2.0 - 1.0, 1.0 - pixel.y / fw_targetSize.y * 2.0);\n"
        "    float w = fw_positionT.w != 0.0 ? 1.0 / fw_positionT.w : 1.0;\n"
        "    gl_Position = vec4(ndc, fw_positionT.z * 2.0 - 1.0, 1.0) * w;\n";
    for (const PixelShaderInput& input : shader.inputs) {
        const std::string source = (input.usage == D3DDECLUSAGE_COLOR ? "fw_color" : "fw_texcoord") +
                                   std::to_string(input.usageIndex) + kSwizzles[input.components - 1];
        text += "    " + InputVariableName(input) + " = " + source + ";\n";
    }
    text += "}\n";
    return text;
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint CompileStage(GLenum stage, const std::string& text, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    log += InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const CompiledPixelShader& shader, std::string& log,
                                                    const PackingPlan& plan) {
    if (shader.constantRegisterCount > kConstantRegisterCount)
        return nullptr;
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, VertexShaderFeeding(shader), log);
    const std::string fragmentText = shader.glsl + SamplerReadsGlsl(shader.plainReadMask, plan);
    const GLuint fragment = vertex == 0 ? 0 : CompileStage(GL_FRAGMENT_SHADER, fragmentText, log);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        log += InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    trace::Passed(plan.Packs() ? "Direct3D: GL program linked, packed reads" : "Direct3D: GL program linked");
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program, shader));
}

ShaderProgram::ShaderProgram(GLuint program, const CompiledPixelShader& shader)
    : program_(program),
      constantsLocation_(glGetUniformLocation(program, kConstantArrayName)),
      targetSizeLocation_(glGetUniformLocation(program, "fw_targetSize")),
      constantCount_(shader.constantRegisterCount),
      samplerMask_(shader.samplerMask),
      source_(shader) {
    // Sampler register n reads texture unit n, fixed once for the program's life.
    glUseProgram(program_);
    for (unsigned unit = 0; unit < kSamplerCount; ++unit) {
        const GLint location = glGetUniformLocation(program_, (kSamplerPrefix + std::to_string(unit)).c_str());
        if (location >= 0)
            glUniform1i(location, static_cast<GLint>(unit));
    }
}

void ShaderProgram::Use(const float (&constants)[kConstantRegisterCount][4], int targetWidth, int targetHeight) const {
    glUseProgram(program_);
    glUniform2f(targetSizeLocation_, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
    if (constantsLocation_ >= 0 && constantCount_ > 0)
        glUniform4fv(constantsLocation_, static_cast<GLsizei>(constantCount_), &constants[0][0]);
}

}  // namespace d3d9
