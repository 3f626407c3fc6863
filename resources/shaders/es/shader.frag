#ifdef GL_ES
precision highp float;
#endif

uniform sampler2D texture;
uniform float aExposure;
uniform float aContrast;
uniform float aSaturation;
uniform float aTemperature;
uniform float aTint;
uniform float aHighlights;
uniform float aShadows;
varying vec2 vTexCoord;

// Matrices are written row by row, so they multiply a row vector from the right: v * M.
const mat3 rgbToXyz = mat3(0.4124564, 0.3575761, 0.1804375,
                           0.2126729, 0.7151522, 0.0721750,
                           0.0193339, 0.1191920, 0.9503041);
const mat3 xyzToRgb = mat3(3.2404542, -1.5371385, -0.4985314,
                           -0.9692660, 1.8760108, 0.0415560,
                           0.0556434, -0.2040259, 1.0572252);
const mat3 bradford = mat3(0.8951, 0.2664, -0.1614,
                           -0.7502, 1.7135, 0.0367,
                           0.0389, -0.0685, 1.0296);
const mat3 bradfordInverse = mat3(0.9869929, -0.1470543, 0.1599627,
                                  0.4323053, 0.5183603, 0.0492912,
                                  -0.0085287, 0.0400428, 0.9684867);
const vec3 whiteD65 = vec3(0.968774, 1.0, 1.121774);
const vec3 white4K = vec3(1.009802, 1.0, 0.644496);
const vec3 white20K = vec3(0.995451, 1.0, 1.886109);

float lum(vec3 c)
{
    return dot(c, vec3(0.299, 0.587, 0.114));
}

float sat(vec3 c)
{
    return max(max(c.r, c.g), c.b) - min(min(c.r, c.g), c.b);
}

vec3 clipColor(vec3 c)
{
    float l = lum(c);
    float n = min(min(c.r, c.g), c.b);
    float x = max(max(c.r, c.g), c.b);
    if (n < 0.0)
        c = l + (c - l) * l / (l - n);
    if (x > 1.0)
        c = l + (c - l) * (1.0 - l) / (x - l);
    return c;
}

vec3 setLum(vec3 c, float l)
{
    return clipColor(c + (l - lum(c)));
}

vec3 setSat(vec3 c, float s)
{
    float high = max(max(c.r, c.g), c.b);
    float low = min(min(c.r, c.g), c.b);
    if (high > low)
        return (c - low) * s / (high - low);
    return vec3(0.0);
}

vec3 overlay(vec3 b, vec3 o)
{
    vec3 dark = 2.0 * b * o;
    vec3 light = 1.0 - 2.0 * (1.0 - b) * (1.0 - o);
    return mix(dark, light, step(vec3(0.5), b));
}

// Lightens towards white by amt, as used by shadows, highlights and positive exposure.
vec3 lighten(vec3 x, float amt)
{
    vec3 res = mix(x, vec3(1.0), amt);
    vec3 blend = mix(vec3(1.0), pow(max(x, 0.0), vec3(1.0 / 0.7)), amt);
    return max(1.0 - (1.0 - res) / blend, 0.0);
}

// Keeps the hue of x and takes saturation and luminance from res.
vec3 takeSatLum(vec3 x, vec3 res)
{
    return setLum(setSat(x, sat(res)), lum(res));
}

vec3 shadowsHighlights(vec3 x)
{
    // A flat grey blur map: only the mean of the two values matters.
    float amt = mix(aHighlights, aShadows, 0.5);
    if (amt < 0.0)
        amt *= 2.0;
    return takeSatLum(x, lighten(x, amt));
}

vec3 exposure(vec3 x)
{
    float amt = mix(0.009, 0.98, aExposure);
    vec3 res;
    if (amt < 0.0) {
        vec3 blend = x * (-amt);
        res = min(x * (amt + 1.0) / (1.0 - 0.9 * blend), 1.0);
    } else {
        res = lighten(x, amt);
    }
    return takeSatLum(x, res);
}

vec3 temperatureTint(vec3 x)
{
    vec3 target = aTemperature < 0.0 ? white20K : white4K;
    float temp = abs(aTemperature) * (1.0 - pow(max(lum(x), 0.0), 2.72));
    vec3 white = vec3(mix(whiteD65.x, target.x, temp), mix(1.0, 0.9, aTint),
                      mix(whiteD65.z, target.z, temp));
    vec3 to = white * bradford;
    vec3 from = whiteD65 * bradford;
    vec3 xyz = x * rgbToXyz;
    xyz = ((xyz * bradford) * to / from) * bradfordInverse;
    return (xyz * xyzToRgb) * (1.0 + (temp + aTint) / 10.0);
}

vec3 contrast(vec3 x)
{
    float amount = aContrast < 0.0 ? aContrast / 2.0 : aContrast;
    return overlay(x, mix(vec3(0.5), x, amount));
}

vec3 saturation(vec3 x)
{
    return x + (x - lum(x)) * aSaturation;
}

void main()
{
    vec4 c = texture2D(texture, vTexCoord);
    vec3 x = shadowsHighlights(c.rgb);
    x = exposure(x);
    x = temperatureTint(x);
    x = contrast(x);
    x = saturation(x);
    gl_FragColor = vec4(mix(c.rgb, x, c.a), c.a);
}
