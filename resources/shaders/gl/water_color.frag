#version 120

uniform sampler2D texture;
varying vec2 vTexCoord;

// Mean colour of a 3x3 window and the variance summed over r, g and b.
void windowStats(vec2 from, out vec3 mean, out float variance)
{
    const vec2 texel = vec2(1.0 / 640.0, 1.0 / 360.0);
    vec3 sum = vec3(0.0);
    vec3 sumSquares = vec3(0.0);
    for (int j = 0; j <= 2; ++j) {
        for (int i = 0; i <= 2; ++i) {
            vec3 c = texture2D(texture, vTexCoord + (from + vec2(float(i), float(j))) * texel).rgb;
            sum += c;
            sumSquares += c * c;
        }
    }
    mean = sum / 9.0;
    vec3 v = sumSquares / 9.0 - mean * mean;
    variance = v.r + v.g + v.b;
}

void main()
{
    vec3 best;
    float bestVariance;
    windowStats(vec2(-2.0, -2.0), best, bestVariance);

    vec3 mean;
    float variance;
    windowStats(vec2(0.0, -2.0), mean, variance);
    if (variance < bestVariance) {
        best = mean;
        bestVariance = variance;
    }
    windowStats(vec2(-2.0, 0.0), mean, variance);
    if (variance < bestVariance) {
        best = mean;
        bestVariance = variance;
    }
    windowStats(vec2(0.0, 0.0), mean, variance);
    if (variance < bestVariance)
        best = mean;

    gl_FragColor = vec4(best, 1.0);
}
