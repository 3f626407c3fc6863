// Mix-in of every styled object: holds its style type and re-applies its look on theme changes.
#pragma once

class OrbStyleable
{
public:
    explicit OrbStyleable(int styleType);
    virtual ~OrbStyleable();

    int styleType() const { return m_styleType; }
    bool isStyled() const { return m_styleType >= 0; }
    void setStyleType(int type);

    virtual void applyStyle() = 0;

private:
    int m_styleType;
};
