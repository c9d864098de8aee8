// Anchor of the skins library; its resources are registered by the generated initialiser.
namespace quorvel { int skinsAnchor = 0; }
