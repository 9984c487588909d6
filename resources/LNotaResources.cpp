/*
 * Registers the Qt resource set named resources by calling Q_INIT_RESOURCE.
 */
#include "LNotaResources.h"

#include <QtGlobal>

void LNotaInitResources() {
    Q_INIT_RESOURCE(resources);
}
