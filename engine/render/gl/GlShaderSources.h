#pragma once

namespace engine::render::gl {

// The back end's three programs. Every blended pass writes premultiplied colour (blend ONE,
// ONE_MINUS_SRC_ALPHA), so additive particles (alpha 0), soft shadows and interface pictures mix in one
// blend mode.
struct GlShaderSources {
    // Meshes: instanced, lit by one directional light with a soft wrap, a sky/ground ambient, an optional
    // texture, the mesh's vertex colours, the per-instance emission and the shield glow of
    // "_ShieldTransparency".
    static constexpr const char* LIT_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uTextureTransform;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    // For a rotation times a scale, the inverse transpose is the matrix with each axis divided by its
    // squared length: no inverse per vertex.
    vec3 s2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
    vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
    vColor = iColor * aColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

    static constexpr const char* LIT_FRAGMENT = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uViewForward;
uniform sampler2D uTexture;
uniform float uHasTexture;
uniform float uShield;
uniform float uGloss;
uniform float uTime;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uToLight) * 0.75 + 0.25, 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec4 base = vColor;
    if (uHasTexture > 0.5) base *= texture(uTexture, vUv);
    vec3 color = base.rgb * (ambient + uLightColor * diffuse);
    if (uGloss > 0.0) {
        vec3 h = normalize(uToLight - uViewForward);
        color += uLightColor * uGloss * pow(max(dot(n, h), 0.0), 24.0) * 0.35;
    }
    color += vEmission;
    if (uShield > 0.0) {
        float rim = 1.0 - abs(dot(n, uViewForward));
        float pulse = 0.85 + 0.15 * sin(uTime * 5.0);
        color += vec3(0.35, 0.85, 1.0) * min(uShield, 1.5) * (0.22 + 0.78 * rim * rim) * pulse;
    }
    outColor = vec4(color * base.a, base.a);
}
)";

    // Blob shadows and particles: quads whose colour fades out towards a round edge.
    static constexpr const char* QUAD_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv * 2.0 - 1.0;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

    static constexpr const char* QUAD_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform float uSoftness;
out vec4 outColor;
void main() {
    float d = length(vUv);
    float a = 1.0 - smoothstep(1.0 - uSoftness, 1.0, d);
    outColor = vColor * a;
}
)";

    // The interface: pictures from the atlas (or a texture of their own) tinted by their colour, and
    // text from the two faces' distance fields, light text with a dark outline.
    static constexpr const char* UI_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aKindOutline;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vKindOutline;
void main() {
    vUv = aUv;
    vColor = aColor;
    vKindOutline = aKindOutline;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

    static constexpr const char* UI_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vKindOutline;
uniform sampler2D uPicture;
uniform sampler2D uRegular;
uniform sampler2D uBold;
out vec4 outColor;
void main() {
    if (vKindOutline.x < 0.5) {
        vec4 c = vColor * texture(uPicture, vUv);
        outColor = vec4(c.rgb * c.a, c.a);
        return;
    }
    float d = vKindOutline.x < 1.5 ? texture(uRegular, vUv).r : texture(uBold, vUv).r;
    float w = clamp(fwidth(d) * 0.7, 0.004, 0.25);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = smoothstep(0.2 - w, 0.2 + w, d) * vKindOutline.y;
    float a = fill + (1.0 - fill) * edge;
    vec3 rgb = a > 0.0 ? mix(vec3(0.06, 0.05, 0.05), vColor.rgb, fill / a) : vColor.rgb;
    a *= vColor.a;
    outColor = vec4(rgb * a, a);
}
)";
};

}  // namespace engine::render::gl
