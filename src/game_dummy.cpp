namespace narik {}
