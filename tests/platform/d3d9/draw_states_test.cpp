// Which states the renderer draws with: those the Bink path sets, and nothing it would draw wrongly.
#include <gtest/gtest.h>

#include <string>

#include "d3d9/draw_states.h"

namespace {

using d3d9::DrawStates;

// Stand-ins for bound objects: CanDrawWith only asks whether they are there.
char shaderObject, declarationObject;

DrawStates BinkPathStates() {
    DrawStates states;
    states.pixelShader = reinterpret_cast<d3d9::PixelShader*>(&shaderObject);
    states.declaration = reinterpret_cast<d3d9::VertexDeclaration*>(&declarationObject);
    states.render.cullMode = D3DCULL_NONE;
    states.render.alphaBlendEnable = true;
    states.render.sourceBlend = D3DBLEND_SRCALPHA;
    states.render.destinationBlend = D3DBLEND_INVSRCALPHA;
    for (unsigned unit = 0; unit < 4; ++unit) {
        states.samplers[unit].addressU = D3DTADDRESS_CLAMP;
        states.samplers[unit].addressV = D3DTADDRESS_CLAMP;
    }
    return states;
}

struct StatesCase {
    const char* name;
    void (*change)(DrawStates&);
    bool drawn;
};

class DrawnWith : public testing::TestWithParam<StatesCase> {};

TEST_P(DrawnWith, TheStatesTheRendererHonours) {
    DrawStates states = BinkPathStates();
    GetParam().change(states);
    EXPECT_EQ(d3d9::CanDrawWith(states, 0xF), GetParam().drawn);
}

const StatesCase statesCases[] = {
    {"TheBinkPathsAlphaFrame", [](DrawStates&) {}, true},
    {"NoBlending", [](DrawStates& s) { s.render.alphaBlendEnable = false; }, true},
    {"PremultipliedBlending", [](DrawStates& s) { s.render.sourceBlend = D3DBLEND_ONE; }, true},
    {"AnyFactorWithBlendingOff",
     [](DrawStates& s) {
         s.render.alphaBlendEnable = false;
         s.render.sourceBlend = 3;  // the source colour, never drawn with here
     },
     true},
    {"ASamplerTheShaderDoesNotReadWraps", [](DrawStates& s) { s.samplers[4].addressU = D3DTADDRESS_WRAP; }, true},
    {"NoPixelShader", [](DrawStates& s) { s.pixelShader = nullptr; }, false},
    {"NoVertexDeclaration", [](DrawStates& s) { s.declaration = nullptr; }, false},
    {"DepthTest", [](DrawStates& s) { s.render.zEnable = true; }, false},
    {"CullingClockwise", [](DrawStates& s) { s.render.cullMode = D3DCULL_CW; }, false},
    {"CullingCounterClockwise", [](DrawStates& s) { s.render.cullMode = D3DCULL_CCW; }, false},
    {"BlendingByTheSourceColour", [](DrawStates& s) { s.render.sourceBlend = 3; }, false},
    {"BlendingByTheTargetsAlpha", [](DrawStates& s) { s.render.destinationBlend = 7; }, false},
    {"ASamplerTheShaderReadsWrapsAcross", [](DrawStates& s) { s.samplers[2].addressU = D3DTADDRESS_WRAP; }, false},
    {"ASamplerTheShaderReadsWrapsDown", [](DrawStates& s) { s.samplers[0].addressV = D3DTADDRESS_WRAP; }, false},
};

INSTANTIATE_TEST_SUITE_P(States, DrawnWith, testing::ValuesIn(statesCases),
                         [](const testing::TestParamInfo<StatesCase>& info) { return std::string(info.param.name); });

}  // namespace
