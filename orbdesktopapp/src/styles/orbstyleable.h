// Mix-in of every styled framework object: holds its style type and is registered with the style
// manager from construction to destruction, so a theme change reaches it through applyStyle.
//
// Styled QObject classes may declare Q_INTERFACES(OrbStyleable) for qobject_cast; code that has
// to reach every styled object (OrbPainting::restyleAllWidgets) uses dynamic_cast, which needs no
// declaration.
#pragma once

#include <QPointer>
#include <QtPlugin>

class OrbStyleManager;

class OrbStyleable
{
public:
    // Registers the object; the concrete class applies its look at the end of its constructor.
    explicit OrbStyleable(int styleType);
    virtual ~OrbStyleable();

    OrbStyleable(const OrbStyleable &) = delete;
    OrbStyleable &operator=(const OrbStyleable &) = delete;

    int styleType() const { return m_styleType; }
    // A negative style type marks the object as unstyled: no apply operation serves it.
    bool isStyled() const { return m_styleType >= 0; }
    // A new type is stored and applied at once; the current type changes nothing.
    void setStyleType(int type);

    // Reads styleType and calls the matching apply operation of currentStyle.
    virtual void applyStyle() = 0;

protected:
    // Moves the object behind every styled object registered so far, so that a theme switch
    // re-applies its look after theirs, as construction did: for an object whose look sets parts
    // of the styled objects it creates itself.
    void registerAfterParts();

private:
    int m_styleType;
    // The manager this object registered with. Its destruction is noticed, so a destructor that
    // runs after the UI hub has gone neither touches the manager nor creates a new hub.
    QPointer<OrbStyleManager> m_manager;
};

#define OrbStyleable_iid "com.marlow.orbdesktopapp.OrbStyleable"
Q_DECLARE_INTERFACE(OrbStyleable, OrbStyleable_iid)
