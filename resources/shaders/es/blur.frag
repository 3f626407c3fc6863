#ifdef GL_ES
precision lowp float;
#endif

uniform sampler2D texture;
uniform float aSize;
varying vec2 vTexCoord;

// 16 directions times 4 distances around the centre sample.
void main()
{
    const float twoPi = 6.28318530718;
    float radius = aSize / 5000.0;
    vec4 sum = texture2D(texture, vTexCoord);
    for (int k = 0; k < 16; ++k) {
        float theta = float(k) * (twoPi / 16.0);
        vec2 direction = vec2(cos(theta), sin(theta)) * radius;
        for (int j = 1; j <= 4; ++j)
            sum += texture2D(texture, vTexCoord + direction * (float(j) * 0.25));
    }
    gl_FragColor = sum / 64.0;
}
