// The framework's proxy over the platform's Qt style, installed by the style manager for the
// whole application.
#pragma once

#include <QProxyStyle>

class OrbQProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes ownership of the wrapped style.
    explicit OrbQProxyStyle(QStyle *style = nullptr);
    ~OrbQProxyStyle() override;
};
