#pragma once
// The band shown over the selected entity's pages: a factory per kind of entity. Until the data
// servers' own band exists, a plain band shows the entity's title and state text.
#include <QWidget>
#include <functional>

class TEntiteAdministrable;

// The band of AEntite, owned by AParent.
using TInstanciateurFrameBandeau = std::function<QWidget*(QWidget* AParent, TEntiteAdministrable* AEntite)>;

// The entity's title over its state text ("Actif", "Arrêté", ...), refreshed by MettreAJourBandeauSimple.
QWidget* CreerBandeauSimple(QWidget* AParent, TEntiteAdministrable* AEntite);
void MettreAJourBandeauSimple(QWidget* ABandeau, TEntiteAdministrable* AEntite);

// The state text of an entity: its server's state for an administered server, else empty.
QString TexteEtatEntite(TEntiteAdministrable* AEntite);
