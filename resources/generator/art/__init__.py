"""Drawing code of the picture generator: one module per family of pictures."""
