#pragma once
// The side-data handlers a server sends with its proxies, re-created here by class name.
void DeclarerClassesLogin();
