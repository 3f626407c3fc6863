#version 120

uniform sampler2D texture;
varying vec2 vTexCoord;

void main()
{
    const float cells = 100.0;
    vec2 cell = floor(vTexCoord * cells);
    gl_FragColor = vec4(texture2D(texture, (cell + 0.5) / cells).rgb, 1.0);
}
