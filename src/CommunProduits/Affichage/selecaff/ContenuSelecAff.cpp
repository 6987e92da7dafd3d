// The content is a template: this unit checks that its header stands alone.
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"
