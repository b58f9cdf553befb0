// Placeholder for a subsystem directory that has no sources yet.
