# The statistics subsystem: sources are added here as it is built.
