#!/usr/bin/env python3
"""Writes the page's own texts (the language tables' "web_" keys) as one JSON object by
language, for the page to show before the game's content is there."""
import json
import sys
import xml.etree.ElementTree as ElementTree

folder, out = sys.argv[1], sys.argv[2]
texts = {}
for language in ("English", "Chinese", "ChineseTraditional"):
    root = ElementTree.parse(f"{folder}/{language}.xml").getroot()
    texts[language] = {node.get("name"): node.text or "" for node in root.iter("string")
                       if node.get("name", "").startswith("web_")}
with open(out, "w", encoding="utf-8") as file:
    file.write(json.dumps(texts, ensure_ascii=False, sort_keys=True))
