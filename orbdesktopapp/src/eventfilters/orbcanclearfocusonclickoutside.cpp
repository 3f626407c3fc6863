/*
 * Records the given widget in a guarded pointer; the filter pointer stays null here.
 */
#include "eventfilters/orbcanclearfocusonclickoutside.h"

#include <QWidget>

#include "eventfilters/orbclearfocusonclickfilter.h"

OrbCanClearFocusOnClickOutside::OrbCanClearFocusOnClickOutside(QWidget *widget)
    : m_widget(widget)
{}

OrbCanClearFocusOnClickOutside::~OrbCanClearFocusOnClickOutside() = default;
