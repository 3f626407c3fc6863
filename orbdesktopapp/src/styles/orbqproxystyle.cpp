#include "styles/orbqproxystyle.h"

OrbQProxyStyle::OrbQProxyStyle(QStyle *style)
    : QProxyStyle(style)
{}

OrbQProxyStyle::~OrbQProxyStyle() = default;
