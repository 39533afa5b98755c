"""Writes Shapes as binary glTF 2.0. The format's x axis is the game's mirrored, so x is flipped on the way out."""
import json
import math
import struct

from shapes import normal, rgb

FLOAT, BYTE = 5126, 5121


def _flip(point):
    return -point[0], point[1], point[2]


def _linear(colour):
    return (*(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in rgb(colour)), 1)


def _quaternion(pitch, yaw, roll):
    (sx, cx), (sy, cy), (sz, cz) = ((math.sin(math.radians(a) / 2), math.cos(math.radians(a) / 2))
                                    for a in (pitch, -yaw, -roll))
    return (cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
            cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz)


class Model:
    def __init__(self):
        self.data = bytearray()
        self.json = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": []}],
                     "materials": [{"name": "Painted", "pbrMetallicRoughness": {"metallicFactor": 0}}]}

    def _add(self, kind, entry):
        self.json.setdefault(kind, []).append(entry)
        return len(self.json[kind]) - 1

    def _accessor(self, kind, rows, component=FLOAT, bounds=False):
        values = [value for row in rows for value in row]
        packed = struct.pack(f"<{len(values)}{'f' if component == FLOAT else 'B'}", *values)
        view = self._add("bufferViews", {"buffer": 0, "byteOffset": len(self.data), "byteLength": len(packed)})
        self.data += packed
        accessor = {"bufferView": view, "componentType": component, "type": kind, "count": len(rows)}
        if bounds:
            accessor["min"], accessor["max"] = ([pick(axis) for axis in zip(*rows)] for pick in (min, max))
        return self._add("accessors", accessor)

    def node(self, name, parent=None, offset=(0, 0, 0), **fields):
        index = self._add("nodes", {"name": name, "translation": _flip(offset), **fields})
        siblings = self.json["scenes"][0]["nodes"] if parent is None else self.json["nodes"][parent].setdefault("children", [])
        siblings.append(index)
        return index

    def mesh(self, parts, skinned=False):
        """`parts` pairs each Shape with the index of the joint that carries it."""
        positions, normals, colours, joints, palette = [], [], [], [], {}
        for shape, joint in parts:
            for a, b, c, colour in shape.triangles:
                if colour not in palette:
                    palette[colour] = _linear(colour)
                positions += [_flip(c), _flip(b), _flip(a)]
                normals += [_flip(normal(a, b, c) or (0, 1, 0))] * 3
                colours += [palette[colour]] * 3
                joints += [(joint, 0, 0, 0)] * 3
        attributes = {"POSITION": self._accessor("VEC3", positions, bounds=True),
                      "NORMAL": self._accessor("VEC3", normals), "COLOR_0": self._accessor("VEC4", colours)}
        if skinned:
            attributes["JOINTS_0"] = self._accessor("VEC4", joints, BYTE)
            attributes["WEIGHTS_0"] = self._accessor("VEC4", [(1, 0, 0, 0)] * len(joints))
        return self._add("meshes", {"primitives": [{"attributes": attributes, "material": 0}]})

    def skin(self, nodes, positions):
        """The joints stand unrotated at these positions in the bind pose."""
        matrices = [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, *(-axis for axis in _flip(p)), 1) for p in positions]
        return self._add("skins", {"joints": nodes, "skeleton": nodes[0],
                                   "inverseBindMatrices": self._accessor("MAT4", matrices)})

    def animation(self, name, times, tracks):
        """`tracks` holds (node, "rotation", "translation" or "scale", a triple for each time); angles are degrees."""
        clock = self._accessor("SCALAR", [(time,) for time in times], bounds=True)
        samplers, channels = [], []
        for node, path, values in tracks:
            if path == "rotation":
                output = self._accessor("VEC4", [_quaternion(*angles) for angles in values])
            else:
                output = self._accessor("VEC3", [_flip(v) for v in values] if path == "translation" else values)
            channels.append({"sampler": len(samplers), "target": {"node": node, "path": path}})
            samplers.append({"input": clock, "output": output})
        self._add("animations", {"name": name, "samplers": samplers, "channels": channels})

    def glb(self):
        text = json.dumps({**self.json, "buffers": [{"byteLength": len(self.data)}]}, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        chunks = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(self.data), b"BIN\0") + self.data
        return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


def static_model(name, shape):
    """The (path, bytes) that a generator yields for a model with no joints."""
    model = Model()
    model.node("Body", mesh=model.mesh([(shape, 0)]))
    return f"models/{name}.glb", model.glb()
