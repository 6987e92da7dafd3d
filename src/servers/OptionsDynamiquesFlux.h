#pragma once
// The XML text of a server's dynamic options, both ways: one element per group under a root, each
// naming its group in "nom". Kept apart from the editor so that the reading stands alone.
#include "core/Exception.h"
#include "serialisation/optionsets/OptionsWrapper.h"
#include <QList>

// A server's text that cannot be taken: nothing of it was applied to any option set.
VW_EXCEPTION_CLASS(EExceptionOptionsDynamiques, Exception);

// Root "root", one "optionsdyn" per set in list order with "nom" its group name; each set first
// takes Initialiser (AInitialiser) or Valider.
QString FluxXMLOptionsDynamiques(const QList<TOptionsWrapper*>& AWrappers, bool AInitialiser);

// Loads each group of a server's text into the first set of its name (names compare exactly);
// groups without a set are skipped. The sets that received a group, in list order. A text that
// is not a well-formed document with a root element raises EExceptionOptionsDynamiques before
// any set is touched; a group whose values do not fit its set raises and leaves that set as it was.
QList<TOptionsWrapper*> LireFluxXMLOptionsDynamiques(const QString& AFluxXML, const QList<TOptionsWrapper*>& AWrappers);
