#version 120

uniform sampler2D texture;
varying vec2 vTexCoord;

void main()
{
    const vec2 m = vec2(0.5, 0.5);
    vec2 d = vTexCoord - m;
    float r = length(d);
    float bind = length(m);
    float power = 1.0 / bind;
    // The centre itself is the limit of the mapping, not a division by zero.
    vec2 uv = m;
    if (r > 0.0)
        uv = m + d / r * tan(r * power) * bind / tan(1.0);
    gl_FragColor = vec4(texture2D(texture, uv).rgb, 1.0);
}
