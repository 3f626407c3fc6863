#version 120

uniform sampler2D texture;
varying vec2 vTexCoord;

// The time is fixed, so the scratches, blotches and grain are the same on every run.
float rand(vec2 p)
{
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

float rand(float c)
{
    return rand(vec2(c, 1.0));
}

float scratch(float seed, vec2 uv)
{
    float b = 0.01 * rand(seed);
    float a = rand(seed + 1.0);
    float c = rand(seed + 2.0) - 0.5;
    float mu = rand(seed + 3.0);
    float q = pow(abs(a * uv.x + b * uv.y + c), 1.0 / 8.0);
    float l = mu > 0.4 ? q : 2.0 - q;
    return mix(0.5, 1.0, l);
}

float blotch(float seed, vec2 uv)
{
    float x = rand(seed);
    float y = rand(seed + 1.0);
    float size = 0.01 * rand(seed + 2.0);
    vec2 p = vec2((x - uv.x) * 16.0 / 9.0, y - uv.y);
    float a = atan(p.y / p.x);
    float ss = size * size * (sin(6.2831 * a * x) * 0.1 + 1.0);
    float pp = dot(p, p);
    float vb = pp < ss ? 0.2 : pow(pp - ss, 1.0 / 16.0);
    return mix(0.3 + 0.2 * (1.0 - size / 0.02), 1.0, vb);
}

void main()
{
    vec2 uv = vTexCoord;
    vec4 base = texture2D(texture, uv);
    vec3 img = texture2D(texture, uv + 0.002 * vec2(rand(0.0), rand(23.0))).rgb;

    float w = 16.0 * uv.x * (1.0 - uv.x) * uv.y * (1.0 - uv.y);
    float vI = w * mix(0.7, 1.0, rand(0.5)) + 1.0 + 0.4 * rand(8.0);
    vI *= pow(w, 0.4);

    // Loop bounds must be constant in GLSL ES; the counts are below 8.
    int lines = int(8.0 * rand(7.0));
    for (int k = 0; k < 8; ++k) {
        if (k >= lines)
            break;
        vI *= scratch(6.0 + 17.0 * float(k), uv);
    }
    int blotches = int(max(8.0 * rand(18.0) - 2.0, 0.0));
    for (int k = 0; k < 8; ++k) {
        if (k >= blotches)
            break;
        vI *= blotch(6.0 + 19.0 * float(k), uv);
    }

    gl_FragColor = vec4(img * vI * (1.0 + (rand(uv) - 0.2) * 0.15), base.a);
}
