// The editor is a template; this unit checks that its header stands alone.
#include "CommunProduits/Affichage/selecaff/EditeurSelecXi.h"
