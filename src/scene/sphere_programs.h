// SPDX-License-Identifier: MIT
#pragma once

namespace zorvik {

// The lit sphere's ARB assembly programs. The vertex program hands the eye-space normal to the fragment
// stage as texture coordinate set 1; the fragment program lights the picture from one fixed eye-space
// direction, so the sphere looks the same whatever light nodes the scene holds.

constexpr const char* sphereVertexProgram = R"(!!ARBvp1.0
ATTRIB inPosition = vertex.position;
ATTRIB inNormal = vertex.normal;
ATTRIB inColour = vertex.color;
ATTRIB inTexCoord = vertex.texcoord[0];
PARAM mvp[4] = { state.matrix.mvp };
PARAM normalMatrix[4] = { state.matrix.modelview.invtrans };
TEMP eyeNormal;

MOV result.texcoord[0], inTexCoord;

DP4 result.position.x, mvp[0], inPosition;
DP4 result.position.y, mvp[1], inPosition;
DP4 result.position.z, mvp[2], inPosition;
DP4 result.position.w, mvp[3], inPosition;

DP3 eyeNormal.x, normalMatrix[0], inNormal;
DP3 eyeNormal.y, normalMatrix[1], inNormal;
DP3 eyeNormal.z, normalMatrix[2], inNormal;

# Normalise all four components by the length of x, y, z.
DP3 eyeNormal.w, eyeNormal, eyeNormal;
RSQ eyeNormal.w, eyeNormal.w;
MUL eyeNormal, eyeNormal, eyeNormal.w;

MOV result.texcoord[1], eyeNormal;
MOV result.color, inColour;
END
)";

constexpr const char* sphereFragmentProgram = R"(!!ARBfp1.0
ATTRIB texCoord = fragment.texcoord[0];
ATTRIB normal = fragment.texcoord[1];
PARAM lightVector = { -0.3, 0.3, -1.0, 1.0 };
PARAM halfVector = { -0.3, 0.3, -0.925, 1.0 };
PARAM white = { 1.0, 1.0, 1.0, 1.0 };
PARAM shininess = { 0.0, 0.0, 0.0, 90.0 };
PARAM ambient = state.lightmodel.ambient;
TEMP colour;
TEMP shade;
TEMP coefficient;

MOV colour, white;
TEX colour, texCoord, texture[0], 2D;

# The interpolated normal is taken as it arrives, without renormalising.
MUL shade, ambient, colour;

DP3 coefficient.x, lightVector, normal;
DP3 coefficient.y, halfVector, normal;
MOV coefficient.w, shininess.w;
LIT coefficient, coefficient;

MAD shade, coefficient.y, colour, shade;
MAD shade, coefficient.z, colour, shade;

MOV result.color, shade;
END
)";

} // namespace zorvik
