// Picture surfaces: filled in by the surface layer.
